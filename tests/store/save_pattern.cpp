/*
 * Writes and checks a save in which every value follows from one sequence number. WriteSave puts
 * the scalars and the records into a store within one transaction; ReadSave takes the number back
 * from the first scalar, works out what the other keys should hold and compares. Both use the same
 * helpers for the expected values, so a save made partly of another one shows up as a key that
 * does not match.
 */
#include "save_pattern.h"

#include "platform/store/store_transaction.h"

namespace store_test {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Save 7 gives 7.5, which a float holds exactly, so ReadSave may compare with ==; the half also
// keeps it apart from the integer 7.
float FloatFor(std::int32_t sequence) { return static_cast<float>(sequence) + 0.5f; }

std::string TextFor(std::int32_t sequence) { return "닉네임" + std::to_string(sequence); }

}  // namespace

// ReadSave takes the sequence from the first entry with GetInt, so that entry must stay a kInt.
const std::array<ScalarKey, 26> kScalarKeys = {{
    {"first_login", ScalarKind::kInt},       {"exp_rate", ScalarKind::kFloat},
    {"gold_rate", ScalarKind::kFloat},       {"drop_rate", ScalarKind::kFloat},
    {"mob_index", ScalarKind::kInt},         {"mob_level", ScalarKind::kInt},
    {"equip_potion_code", ScalarKind::kInt}, {"buff_time01", ScalarKind::kFloat},
    {"buff_time02", ScalarKind::kFloat},     {"buff_use01", ScalarKind::kInt},
    {"buff_use02", ScalarKind::kInt},        {"bgm_sound", ScalarKind::kFloat},
    {"effect_sound", ScalarKind::kFloat},    {"boss_wait_time", ScalarKind::kFloat},
    {"boss_wait_time2", ScalarKind::kFloat}, {"boss_wait_time3", ScalarKind::kFloat},
    {"boss_wait_time4", ScalarKind::kFloat}, {"boss_wait_time5", ScalarKind::kFloat},
    {"marget_time", ScalarKind::kFloat},     {"time_attack_record", ScalarKind::kInt},
    {"nickname", ScalarKind::kText},         {"rebirth_count", ScalarKind::kInt},
    {"use_skill01", ScalarKind::kInt},       {"use_skill02", ScalarKind::kInt},
    {"use_skill03", ScalarKind::kInt},       {"update_reward_v35", ScalarKind::kInt},
}};

const std::array<const char*, 4> kRecordKeys = {"player_data", "inventory_data", "record_data",
                                                "skill_data"};

std::string RecordText(std::string_view key, std::int32_t sequence) {
  const std::string head = std::string(key) + "#" + std::to_string(sequence) + "#";
  const std::string tail = "#" + std::to_string(sequence);
  std::string text(kRecordTextSize, ' ');
  const auto shift = static_cast<std::size_t>(sequence);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // 31 shares no factor with the alphabet's 64 characters, so 64 neighbouring places hold 64
    // different ones. At i = 100, save 7 gives (3100 + 7) % 64 = 35, a 'j', and save 8 a 'k'.
    // Saves 64 apart get the same filling and differ by the numbers at the two ends.
    text[i] = kAlphabet[(i * 31 + shift) % kAlphabet.size()];
  }
  text.replace(0, head.size(), head);
  text.replace(text.size() - tail.size(), tail.size(), tail);
  return text;
}

bool WriteSave(engine::KeyValueStore& store, std::int32_t sequence) {
  engine::StoreTransaction save(store);
  for (const ScalarKey& scalar : kScalarKeys) {
    switch (scalar.kind) {
      case ScalarKind::kInt:
        store.SetInt(scalar.key, sequence);
        break;
      case ScalarKind::kFloat:
        store.SetFloat(scalar.key, FloatFor(sequence));
        break;
      case ScalarKind::kText:
        store.SetString(scalar.key, TextFor(sequence));
        break;
    }
  }
  // Called with the batch still open and the records not yet set: a store that let the scalars out
  // here would show a mixture of two saves.
  store.Save();
  for (const char* key : kRecordKeys) store.SetString(key, RecordText(key, sequence));
  return save.Commit();
}

SaveCheck ReadSave(const engine::KeyValueStore& store) {
  SaveCheck check;
  std::size_t present = 0;
  for (const ScalarKey& scalar : kScalarKeys) present += store.HasKey(scalar.key) ? 1u : 0u;
  for (const char* key : kRecordKeys) present += store.HasKey(key) ? 1u : 0u;
  const std::size_t expected = kScalarKeys.size() + kRecordKeys.size();
  if (present == 0) {
    check.whole = true;
    return check;
  }
  if (present != expected) {
    check.problem =
        std::to_string(present) + " of the " + std::to_string(expected) + " keys are present";
    return check;
  }

  // Should first_login answer the default -1, exp_rate would have to be -0.5, which is not its own
  // default of -1.0f, so a store that answers with defaults is not taken for a whole save.
  const std::int32_t sequence = store.GetInt(kScalarKeys.front().key, -1);
  for (const ScalarKey& scalar : kScalarKeys) {
    bool matches = false;
    switch (scalar.kind) {
      case ScalarKind::kInt:
        matches = store.GetInt(scalar.key, -1) == sequence;
        break;
      case ScalarKind::kFloat:
        matches = store.GetFloat(scalar.key, -1.0f) == FloatFor(sequence);
        break;
      case ScalarKind::kText:
        matches = store.GetString(scalar.key, "") == TextFor(sequence);
        break;
    }
    if (!matches) {
      check.problem =
          std::string("key ") + scalar.key + " is not from save " + std::to_string(sequence);
      return check;
    }
  }
  for (const char* key : kRecordKeys) {
    if (store.GetString(key, "") != RecordText(key, sequence)) {
      check.problem =
          std::string("record ") + key + " is not from save " + std::to_string(sequence);
      return check;
    }
  }
  check.whole = true;
  check.sequence = sequence;
  return check;
}

}  // namespace store_test
