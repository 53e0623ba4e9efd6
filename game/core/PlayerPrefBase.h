#pragma once
// PlayerPrefBase: a thin typed layer over the runtime's key-value store. Every
// call forwards with the same key and value; writes stay in memory until
// PrefDataSave. Without a running store, reads give their defaults and writes
// are dropped.
#include <string>

#include "engine/core/Behaviour.h"

namespace skybolt {

class PlayerPrefBase : public rt::Behaviour {
 public:
  void SetString(const std::string& KeyName, const std::string& value);
  std::string GetString(const std::string& KeyName, const std::string& defaultValue) const;
  std::string GetString(const std::string& KeyName) const;
  void SetFloat(const std::string& KeyName, float value);
  float GetFloat(const std::string& KeyName, float defaultValue) const;
  float GetFloat(const std::string& key) const;
  void DeleteAll();
  void DeleteKey(const std::string& key);
  void PrefDataSave();

  void Reflect(rt::Fields& fields) override;

 protected:
  void SetInt(const std::string& KeyName, int value);
  int GetInt(const std::string& KeyName) const;
  int GetInt(const std::string& KeyName, int defaultValue) const;
};

}  // namespace skybolt
