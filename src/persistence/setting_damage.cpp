/*
 * Judges one stored setting by its kind first, then by its value, and words the refusal for
 * messages. The actual kind comes from the store, the expected one from the setting's type.
 */
#include "persistence/setting_damage.h"

#include <cmath>

namespace dotori {

std::string_view StoredKindName(engine::StoredKind kind) {
  switch (kind) {
    case engine::StoredKind::kMissing: return "nothing";
    case engine::StoredKind::kInt: return "an int";
    case engine::StoredKind::kFloat: return "a float";
    case engine::StoredKind::kText: return "a text";
    case engine::StoredKind::kIntBeyond32Bits: return "an int beyond 32 bits";
    case engine::StoredKind::kBlob: return "a blob";
  }
  // Reached only by a value outside the enumerators above.
  return "something else";
}

engine::StoredKind StoredKindOf(SettingType type) {
  switch (type) {
    case SettingType::Int: return engine::StoredKind::kInt;
    case SettingType::Float: return engine::StoredKind::kFloat;
    case SettingType::Text: return engine::StoredKind::kText;
  }
  return engine::StoredKind::kText;
}

std::optional<std::string> SettingDamage(const engine::KeyValueStore& store, const StoredSetting& setting) {
  const engine::StoredKind kind = store.KindOf(setting.key);
  if (kind == engine::StoredKind::kMissing) return std::nullopt;
  const std::string key(setting.key);
  const engine::StoredKind expected = StoredKindOf(setting.type());
  // Settled before any getter runs, so a value of the wrong kind is never read as an int or float.
  if (kind != expected) {
    return key + " holds " + std::string(StoredKindName(kind)) + ", not " + std::string(StoredKindName(expected));
  }
  switch (setting.type()) {
    case SettingType::Int:
      // mob_index allows 1 to 15, so a stored 16 yields "mob_index holds 16, which the game never
      // stores".
      if (const std::int32_t value = store.GetInt(key, 0); !setting.allowed(value)) {
        return key + " holds " + std::to_string(value) + ", which the game never stores";
      }
      break;
    case SettingType::Float:
      // Infinities and NaN are both refused.
      if (!std::isfinite(store.GetFloat(key, 0.0f))) return key + " holds a float beyond the float range";
      break;
    case SettingType::Text: break;
  }
  return std::nullopt;
}

}  // namespace dotori
