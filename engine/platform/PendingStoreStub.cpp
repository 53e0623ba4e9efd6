// TEMPORARY: an in-memory store so the runtime links before the real one lands.
// Delete this file when engine/platform/KeyValueStore.cpp exists.
#include <map>
#include <variant>

#include "engine/platform/KeyValueStore.h"

namespace rt {

// Each key holds one value of one type, and the getters look at that type. The path is only kept
// for File(); nothing here opens it.
struct KeyValueStore::Impl {
  std::filesystem::path file;
  std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
};
namespace {
// Borrowed, not owned: SetCurrent only stores the pointer, so the store must outlive its use
// through Current().
KeyValueStore* g_current = nullptr;
}

KeyValueStore::KeyValueStore(std::filesystem::path file) : impl_(new Impl{std::move(file), {}}) {}
KeyValueStore::~KeyValueStore() { delete impl_; }
KeyValueStore* KeyValueStore::Current() { return g_current; }
void KeyValueStore::SetCurrent(KeyValueStore* s) { g_current = s; }
// No conversion between types: after SetFloat("volume", 0.5f), GetInt("volume", 7) returns 7, just
// as for a missing key.
int KeyValueStore::GetInt(std::string_view k, int d) const {
  auto it = impl_->values.find(k);
  return it != impl_->values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : d;
}
float KeyValueStore::GetFloat(std::string_view k, float d) const {
  auto it = impl_->values.find(k);
  return it != impl_->values.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : d;
}
// Returns a copy, so later changes to the store do not affect it.
std::string KeyValueStore::GetString(std::string_view k, std::string_view d) const {
  auto it = impl_->values.find(k);
  return it != impl_->values.end() && std::holds_alternative<std::string>(it->second)
             ? std::get<std::string>(it->second)
             : std::string(d);
}
// Setting a key replaces the old value together with its type, so an earlier string under the same
// key is gone.
void KeyValueStore::SetInt(std::string_view k, int v) { impl_->values[std::string(k)] = v; }
void KeyValueStore::SetFloat(std::string_view k, float v) { impl_->values[std::string(k)] = v; }
void KeyValueStore::SetString(std::string_view k, std::string_view v) { impl_->values[std::string(k)] = std::string(v); }
// True for a value of any type, so a typed getter can still return its default for a key that
// exists.
bool KeyValueStore::HasKey(std::string_view k) const { return impl_->values.find(k) != impl_->values.end(); }
void KeyValueStore::DeleteKey(std::string_view k) {
  auto it = impl_->values.find(k);
  // Deleting a missing key does nothing.
  if (it != impl_->values.end()) impl_->values.erase(it);
}
void KeyValueStore::DeleteAll() { impl_->values.clear(); }
// Nothing reaches the disk; values last as long as this object.
void KeyValueStore::Save() {}
void KeyValueStore::Flush() {}
// Keys come out in the map's sorted order, not in the order they were set.
std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> k;
  for (auto& [key, v] : impl_->values) k.push_back(key);
  return k;
}
const std::filesystem::path& KeyValueStore::File() const { return impl_->file; }
// Stays 0 because Save and Flush write nothing.
int KeyValueStore::WritesIssued() const { return 0; }

}  // namespace rt
