#pragma once
// MemberKey: the identity of a member function, comparable across the types it
// is taken from. Reflect records it with each operation, so a timed call named
// by member (`Invoke(&Jet::Fire, 1)`) finds the operation registered for it.
#include <array>
#include <cstring>
#include <typeinfo>

namespace rt {

struct MemberKey {
  const std::type_info* type = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};

  template <class F>
  static MemberKey Of(F member) {
    static_assert(sizeof(F) <= sizeof(bytes), "a member function pointer this large is not supported");
    MemberKey key;
    key.type = &typeid(F);
    std::memcpy(key.bytes.data(), &member, sizeof(F));
    return key;
  }
  explicit operator bool() const { return type != nullptr; }
  bool operator==(const MemberKey& other) const {
    return type && other.type && *type == *other.type && bytes == other.bytes;
  }
};

}  // namespace rt
