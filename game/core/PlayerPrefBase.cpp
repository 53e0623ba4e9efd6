/*
 * Forwards typed reads and writes to the current key-value store, which is looked up again on each
 * call and may be absent. The integer calls are protected, so outside code reaches integers
 * through a derived class such as PlayerPrefManager, which gives them named keys.
 */
#include "game/core/PlayerPrefBase.h"

#include "engine/data/Fields.h"
#include "engine/store/KeyValueStore.h"

namespace skybolt {

namespace {
// May be null, so each caller tests the result before using it.
rt::KeyValueStore* Store() { return rt::KeyValueStore::Current(); }
}  // namespace

void PlayerPrefBase::SetInt(const std::string& KeyName, int value) {
  if (auto* store = Store()) store->SetInt(KeyName, value);
}

// With 0 as the default, a missing key and a stored 0 look the same; pass a default of your own to
// tell them apart.
int PlayerPrefBase::GetInt(const std::string& KeyName) const { return GetInt(KeyName, 0); }

int PlayerPrefBase::GetInt(const std::string& KeyName, int defaultValue) const {
  auto* store = Store();
  return store ? store->GetInt(KeyName, defaultValue) : defaultValue;
}

void PlayerPrefBase::SetString(const std::string& KeyName, const std::string& value) {
  if (auto* store = Store()) store->SetString(KeyName, value);
}

std::string PlayerPrefBase::GetString(const std::string& KeyName, const std::string& defaultValue) const {
  auto* store = Store();
  return store ? store->GetString(KeyName, defaultValue) : defaultValue;
}

std::string PlayerPrefBase::GetString(const std::string& KeyName) const { return GetString(KeyName, ""); }

void PlayerPrefBase::SetFloat(const std::string& KeyName, float value) {
  if (auto* store = Store()) store->SetFloat(KeyName, value);
}

float PlayerPrefBase::GetFloat(const std::string& KeyName, float defaultValue) const {
  auto* store = Store();
  return store ? store->GetFloat(KeyName, defaultValue) : defaultValue;
}

float PlayerPrefBase::GetFloat(const std::string& key) const { return GetFloat(key, 0); }

// This also removes PlayerPrefManager's first-run mark, so its next InitThePlayerPrefsForFirstTime
// writes the defaults again.
void PlayerPrefBase::DeleteAll() {
  if (auto* store = Store()) store->DeleteAll();
}

void PlayerPrefBase::DeleteKey(const std::string& key) {
  if (auto* store = Store()) store->DeleteKey(key);
}

void PlayerPrefBase::PrefDataSave() {
  if (auto* store = Store()) store->Save();
}

void PlayerPrefBase::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Operation("DeleteAll", &PlayerPrefBase::DeleteAll);
  f.Operation("DeleteKey", &PlayerPrefBase::DeleteKey);
  f.Operation("PrefDataSave", &PlayerPrefBase::PrefDataSave);
}

}  // namespace skybolt
