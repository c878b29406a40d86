/*
 * Runs the window that spends scrolls and books on one piece of equipment. The inventory's event
 * picks the piece, a slot's event picks the item, and EnchantButton sends the press to the scroll
 * or the book path according to the page. A scroll's outcome is rolled and paid for at once, but a
 * success waits in tmp_select_item_code until the effect ends and ApplyEnchantStat writes it to
 * the piece. Closing the window early lands a waiting success through FinishEffectNow, so it is
 * neither lost nor applied twice.
 */
#include "items/enchant_manager.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "data/data_manager.h"
#include "items/inventory_manager.h"
#include "items/item_sprite_paths.h"
#include "items/show_equip_stat_text.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widget_refs.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/select_item_slot.h"

namespace dotori {
namespace {

// The same number is the effect kind that ApplyEffect adds to remain_count; the two must stay
// equal.
constexpr std::int32_t kReturnKind = 7;
constexpr const char* kScrollPage = "주문서";
constexpr const char* kCubePage = "큐브";
constexpr const char* kAddCubePage = "에디큐브";
constexpr engine::Color kFailedGrey{100, 100, 100, 255};
constexpr engine::Color kClear{0, 0, 0, 0};

AudioManager* Audio() { return AudioManager::instance.get(); }

std::string PageName(int item_type) {
  // Callers must have checked DataManager::instance. An unknown type gives an empty name, which
  // matches none of the pages above.
  const std::string* name = DataManager::instance->item_type_dict.Find(item_type);
  return name != nullptr ? *name : std::string();
}

std::string GradeName(std::int32_t grade) {
  const std::string* name = DataManager::instance->equip_potential_dict.Find(grade);
  return name != nullptr ? *name : std::string();
}

std::string NameLine(const EquipData& equip) { return equip.name + " (+" + std::to_string(equip.upgrade_count) + ")"; }

// Enchanting adds to 32-bit figures; a damaged save's huge figure stops at the limit.
void Add(std::int32_t& field, std::int32_t amount) {
  // Summing in 64 bits lets the clamp see the true result before it is narrowed.
  const std::int64_t sum = std::int64_t{field} + amount;
  field = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Only the first effect decides; a return effect in the second or third place does not make a
// return scroll.
bool IsReturnScroll(const ItemData& scroll) { return scroll.stat_type[0] == kReturnKind; }

EnchantManager::EnchantManager() {
  Listen(InventoryManager::EnchantInfo, [this](EquipData& equip_data) { EquipLoad(equip_data); });
  Listen(SelectItemSlot::SendSelectData, [this](int code) { SelectEnchantItemType(code); });
}

// The chosen piece is deliberately not reset here; only the item selection and the page go back to
// their starting values.
void EnchantManager::OnEnable() {
  finish_raised_ = false;
  select_item_code = -1;
  select_item_type = 1;
  SetText(item_info_text, "");
}

void EnchantManager::OnDisable() {
  // Has to come before EnchantFinish is raised, so that listeners see a success that was still on
  // its way.
  FinishEffectNow();
  DestroyEnchantItem();
  // Closed another way than its close button (the back key, a death): the inventory still hears
  // that the piece may have changed, so the totals follow.
  if (!finish_raised_) EnchantFinish.Raise();
}

void EnchantManager::Update() { cube_delay += engine::Time::DeltaTime(); }

// Looks the piece up by index each time, because a pointer into equip_list dies when the vector
// grows, for instance on a pick-up. Use the result at once and expect null when the index no
// longer fits.
EquipData* EnchantManager::select_equip() const {
  if (!DataManager::instance) return nullptr;
  std::vector<EquipData>& list = DataManager::instance->inventory_data.equip_list;
  if (select_equip_index < 0 || static_cast<std::size_t>(select_equip_index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(select_equip_index)];
}

// True from the start of the fade until the result is dismissed, since the panel stays up after
// effect_running_ has ended.
bool EnchantManager::EffectShown() const { return effect_running_ || Shown(effect_panel); }

void EnchantManager::EquipLoad(EquipData& equip_data) {
  if (!DataManager::instance) return;
  const std::vector<EquipData>& list = DataManager::instance->inventory_data.equip_list;
  select_equip_index = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Compares addresses, not contents, so two identical pieces are told apart. The event must
    // therefore pass the element in equip_list itself; a copy would leave the index at -1.
    if (&list[i] == &equip_data) select_equip_index = static_cast<int>(i);
  }
  if (EquipData* equip = select_equip()) {
    if (engine::Image* picture = equip_img.Get()) picture->SetSprite(EquipIconPath(*equip));
    SetText(equip_name, NameLine(*equip));
  }
  Init();
}

void EnchantManager::SelectPageButton(int page_index) {
  if (AudioManager* audio = Audio()) audio->PlayClickSound();
  select_item_type = page_index;
  SetText(item_info_text, "");
  select_item_code = -1;
  Init();
}

void EnchantManager::SelectEnchantItemType(int code) {
  if (!DataManager::instance) return;
  // The event is shared with the shop's and other windows' slots; only an item code means
  // something here.
  const ItemData* item = DataManager::instance->item_dict.Find(code);
  if (item == nullptr) return;
  select_item_code = code;
  SetText(item_info_text,
          "<b><size=48>[" + item->name + "]</size></b>\n<size=46>" + item->explain + "</size>");
}

void EnchantManager::DestroyEnchantItem() {
  // The references may already be empty if a slot went away by other means, hence the check.
  for (const engine::ObjectRef& slot : slots_) {
    if (engine::GameObject* o = slot.Get()) o->Remove();
  }
  slots_.clear();
}

std::string EnchantManager::ScrollStatusText() const {
  const EquipData* equip = select_equip();
  if (equip == nullptr) return {};
  return "<b>[남은 횟수 : " + std::to_string(equip->remain_count) + "]</b>\n" + ShowEquipStatText::GetEquipStatText(*equip);
}

// Rebuilds the item list and the info text from the stored data, so it has to run after each
// change of page, piece or held count. Without a piece the list is still filled, but the text
// stays empty.
void EnchantManager::Init() {
  if (!DataManager::instance) return;
  DestroyEnchantItem();
  SetText(equip_info_text, "");
  const DataManager& registry = *DataManager::instance;
  const EquipData* equip = select_equip();
  const std::string page = PageName(select_item_type);
  engine::GameObject* folder = content_folder.Get();
  for (const auto& [code, held] : registry.inventory_data.item_dict) {
    if (held.type != select_item_type) continue;
    if (page == kScrollPage && equip != nullptr) {
      const ItemData* scroll = registry.item_dict.Find(code);
      // The fit comes from the item table when the code is known there, otherwise from the held
      // copy. An equip type of 0 fits every piece.
      const std::int32_t fits = scroll != nullptr ? scroll->equip_type : held.equip_type;
      if (fits != equip->type && fits != 0) continue;
    }
    if (folder == nullptr) continue;
    engine::GameObject& slot = scene().Instantiate(slot_template, folder);
    slot.SetName(std::to_string(code));
    slots_.push_back(slot.Ref());
    // Child 1 is the icon and its own child 1 the count; a template without them still yields a
    // slot, only a barer one.
    if (slot.ChildCount() > 1) {
      engine::GameObject& icon = slot.Child(1);
      if (auto* picture = icon.GetComponent<engine::Image>()) picture->SetSprite(ItemIconPath(code));
      if (icon.ChildCount() > 1) {
        if (auto* count = icon.Child(1).GetComponent<engine::Label>()) count->SetText(std::to_string(held.count));
      }
    }
    slot.SetLocalScale({1.0f, 1.0f});
  }
  if (equip == nullptr) return;
  if (page == kScrollPage) {
    SetText(equip_info_text, ScrollStatusText());
  } else if (page == kCubePage) {
    SetText(equip_info_text, ShowEquipStatText::GradeColorTag(equip->potential_grade) + "<b>[잠재 : " +
                                 GradeName(equip->potential_grade) + "]</b></color>\n" +
                                 ShowEquipStatText::GetEquipCubeStatText(*equip));
  } else if (page == kAddCubePage) {
    SetText(equip_info_text, ShowEquipStatText::GradeColorTag(equip->additional_potential_grade) + "<b>[추가잠재 : " +
                                 GradeName(equip->additional_potential_grade) + "]</b></color>\n" +
                                 ShowEquipStatText::GetEquipAddCubeStatText(*equip));
  }
}

void EnchantManager::EnchantButton() {
  // One effect at a time: its layer covers the window until the result panel is closed.
  if (EffectShown()) return;
  if (select_item_type == 1) {
    EnchantOrderPaper();
  } else if (select_item_type == 2 || select_item_type == 3) {
    // The delay keeps rapid presses from burning books. It restarts even when EnchantCube then
    // refuses the press.
    if (cube_delay > kCubeDelay) {
      cube_delay = 0.0f;
      EnchantCube(select_item_type == 2 ? 1 : 2);
    }
  }
}

void EnchantManager::Refuse(const std::string& text) {
  if (AudioManager* audio = Audio()) audio->PlayPopSound(true);
  SetText(dialog_msg, text);
  SetShown(dialog, true);
}

// Expects DataManager::instance to be present. While some are left the selection stays, so the
// button can be pressed again; using the last one clears it, and the next press is refused.
void EnchantManager::ConsumeSelectedItem() {
  auto& held = DataManager::instance->inventory_data.item_dict;
  ItemData* item = held.Find(select_item_code);
  if (item == nullptr) return;
  if (item->count <= 1) {
    held.Remove(select_item_code);
    select_item_code = -1;
  } else {
    item->count -= 1;
  }
}

void EnchantManager::EnchantOrderPaper() {
  if (!DataManager::instance) return;
  DataManager& registry = *DataManager::instance;
  // A selection is a held scroll of this page (the slot event is shared with other windows).
  const ItemData* held = select_item_code == -1 ? nullptr : registry.inventory_data.item_dict.Find(select_item_code);
  // Two records are needed: the held one proves ownership and the page, the table one supplies the
  // rate and effects. The table record also outlives the held one, which may be removed below.
  const ItemData* scroll = held != nullptr ? registry.item_dict.Find(select_item_code) : nullptr;
  if (scroll == nullptr || held->type != select_item_type) {
    Refuse("강화 아이템을 선택해줘..");
    return;
  }
  EquipData* equip = select_equip();
  if (equip == nullptr) return;
  // A return scroll works on failed slots. With 20 in total, 12 successes and 5 remaining, 12 + 5
  // is below 20, so 3 can be won back; with 8 remaining it is refused. The sum is widened so that
  // damaged counts cannot overflow.
  const bool is_return = IsReturnScroll(*scroll);
  // Nothing to win back once every spent slot is a success or still to be used.
  if ((!is_return && equip->remain_count <= 0) ||
      (is_return && equip->upgrade_count + std::int64_t{equip->remain_count} >= equip->total_count)) {
    Refuse("더이상 강화할 수 없어!");
    return;
  }
  if (AudioManager* audio = Audio()) audio->PlayClickSound();
  RecordData& record = registry.record_data;
  record.total_enchant_count += 1;

  const int r = engine::Random::Range(1, 101);
  // For a GetMyLuk() of 210 the bonus is 12.6. With a 30 percent scroll and no secret rate the
  // chance is 42.6, so rolls 1 to 42 succeed. The bonus stops at 30, reached at about 500.
  const float bonus = std::min(0.06f * static_cast<float>(registry.player_data.GetMyLuk()), 30.0f);
  const int secret_rate = GameManager::instance ? GameManager::instance->secret_rate : 0;
  const float chance = bonus + static_cast<float>(scroll->rate) + static_cast<float>(secret_rate);
  const bool success = chance >= static_cast<float>(r);

  EnchantEffect(success);
  // Copied before ConsumeSelectedItem, which sets select_item_code to -1 when the last scroll
  // goes. A value of -1 here stands for a failure.
  tmp_select_item_code = success ? select_item_code : -1;

  // Scrolls of other rates show up only in total_enchant_count.
  if (scroll->rate == 70) {
    (success ? record.success_count_70 : record.fail_count_70) += 1;
  } else if (scroll->rate == 30) {
    (success ? record.success_count_30 : record.fail_count_30) += 1;
  }
  // The slot is spent whether or not the scroll succeeds; return scrolls cost none.
  if (!is_return) equip->remain_count -= 1;
  // May erase the entry that `held` points to, so `held` must not be read after this.
  ConsumeSelectedItem();
  if (GameManager::instance) GameManager::instance->SaveAllData();
  // Shows the reduced counts right away; the new stats follow when the effect ends.
  Init();
}

// Only plays the outcome already rolled. Each step darkens the background until effect_count_
// passes kEffectEndAt, then the result panel opens and the stats are applied.
void EnchantManager::EnchantEffect(bool is_success) {
  effect_is_success_ = is_success;
  SetShown(effect_panel, true);
  effect_count_ = 0.0f;
  effect_sound_lock_ = false;
  effect_running_ = true;
  bool first = true;
  effect_task_ = StartRoutine([this, first]() mutable -> std::optional<float> {
    // The first call only waits, so the fade begins one step after the panel appears.
    if (first) {
      first = false;
      return kEffectStep;
    }
    effect_count_ += kEffectGain;
    SetColor(effect_bg, engine::Color::WithAlpha(engine::Color::Black(), effect_count_ / 255.0f));
    // The lock makes the success sound play once, part-way through the fade; the failure sound
    // waits for the end.
    if (effect_count_ > kEffectSoundAt && !effect_sound_lock_ && effect_is_success_) {
      effect_sound_lock_ = true;
      if (AudioManager* audio = Audio()) audio->PlayUpgradeSound(true);
    }
    if (effect_count_ <= kEffectEndAt) return kEffectStep;

    if (!effect_is_success_) {
      if (AudioManager* audio = Audio()) audio->PlayUpgradeSound(false);
    }
    if (const EquipData* equip = select_equip()) {
      if (engine::Image* picture = item_img.Get()) picture->SetSprite(EquipIconPath(*equip));
    }
    if (effect_is_success_) {
      if (engine::Image* decoration = effect_img02.Get()) decoration->SetEnabled(true);
      SetText(result_text, "강화 성공!");
    } else {
      SetText(result_text, "강화 실패..");
      if (engine::Image* decoration = effect_img02.Get()) decoration->SetEnabled(false);
      SetColor(effect_img01, kFailedGrey);
      SetColor(item_img, kFailedGrey);
    }
    SetShown(item_panel, true);
    // Cleared before the stats are applied, so closing the window from here on does not treat the
    // success as still waiting.
    effect_running_ = false;
    ApplyEnchantStat();
    return std::nullopt;
  });
}

// Also runs after a failure, where there is no scroll and only the texts are refreshed.
void EnchantManager::ApplyEnchantStat() {
  EquipData* equip = select_equip();
  if (equip == nullptr || !DataManager::instance) return;
  const ItemData* scroll =
      tmp_select_item_code == -1 ? nullptr : DataManager::instance->item_dict.Find(tmp_select_item_code);
  // Return scrolls give slots back without counting as an upgrade. The count rises before the name
  // line is built, so the new "+" figure shows at once.
  if (scroll != nullptr && !IsReturnScroll(*scroll)) equip->upgrade_count += 1;
  SetText(equip_name, NameLine(*equip));
  if (scroll != nullptr) {
    for (std::size_t i = 0; i < 3; ++i) ApplyEffect(*equip, scroll->stat_type[i], scroll->stat_value[i]);
  }
  // The success is applied once.
  tmp_select_item_code = -1;
  SetText(equip_info_text, ScrollStatusText());
}

// Adds each stat gain twice: to the piece's own figure and to upgrade_option_data, which keeps the
// share that came from enchanting. A new kind must do both, or the two drift apart.
void EnchantManager::ApplyEffect(EquipData& equip, std::int32_t kind, std::int32_t amount) {
  if (!equip.upgrade_option_data.has_value()) equip.upgrade_option_data.emplace();
  EquipUpgradeOptionData& share = *equip.upgrade_option_data;
  switch (kind) {
    case 1:
      Add(equip.offence_power, amount);
      Add(share.offence_power, amount);
      break;
    case 2:
      Add(equip.stat_str, amount);
      Add(share.stat_str, amount);
      break;
    case 3:
      Add(equip.stat_dex, amount);
      Add(share.stat_dex, amount);
      break;
    case 4:
      Add(equip.stat_luk, amount);
      Add(share.stat_luk, amount);
      break;
    case 5:
      Add(equip.defense_power, amount);
      Add(share.defense_power, amount);
      break;
    case 6:
      Add(equip.hp, amount);
      Add(share.hp, amount);
      break;
    case 7:
      // Slots are not a stat, so the enchanting share has no part in this.
      Add(equip.remain_count, amount);
      break;
    case 8:
      // Each in [-3, 5]; a draw that would take the stat below 0 counts as 0.
      for (auto [stat, part] : {std::pair{&equip.stat_str, &share.stat_str}, std::pair{&equip.stat_dex, &share.stat_dex},
                                std::pair{&equip.stat_luk, &share.stat_luk}}) {
        std::int32_t draw = engine::Random::Range(-3, 6);
        // With STR at 2 a draw of -3 would give -1, so nothing changes; -2 is accepted and leaves
        // 0. The corrected draw goes to both figures.
        if (std::int64_t{*stat} + draw < 0) draw = 0;
        Add(*stat, draw);
        Add(*part, draw);
      }
      break;
    case 9:
      for (auto [stat, part] : {std::pair{&equip.stat_str, &share.stat_str}, std::pair{&equip.stat_dex, &share.stat_dex},
                                std::pair{&equip.stat_luk, &share.stat_luk}}) {
        // Each stat gets its own draw from 0 to 10, so this kind never lowers one.
        const std::int32_t draw = engine::Random::Range(0, 11);
        Add(*stat, draw);
        Add(*part, draw);
      }
      break;
    case 10: {
      // The upper bound is exclusive: 7 to 11.
      const std::int32_t draw = engine::Random::Range(7, 12);
      Add(equip.offence_power, draw);
      Add(share.offence_power, draw);
      break;
    }
    case 11: {
      // The weaker range, 2 to 6.
      const std::int32_t draw = engine::Random::Range(2, 7);
      Add(equip.offence_power, draw);
      Add(share.offence_power, draw);
      break;
    }
    default:
      break;
  }
}

void EnchantManager::CloseEffectPanel() {
  // A click during the fade does nothing; only a result that is already showing can be dismissed.
  if (Shown(item_panel)) ResetEffectPanels();
}

void EnchantManager::ResetEffectPanels() {
  SetColor(effect_bg, kClear);
  // A failure leaves these two images grey, so they are whitened here for the next attempt.
  SetColor(effect_img01, engine::Color::White());
  SetColor(item_img, engine::Color::White());
  SetShown(effect_panel, false);
  SetShown(item_panel, false);
  SetText(result_text, "");
}

void EnchantManager::CloseButton() {
  // Set before the event, so that if a listener hides the window, OnDisable does not raise it
  // again.
  finish_raised_ = true;
  EnchantFinish.Raise();
}

void EnchantManager::FinishEffectNow() {
  // Stopped first, so the routine cannot apply the success a second time.
  StopTask(effect_task_);
  if (effect_running_ && tmp_select_item_code != -1) {
    // The window was closed another way than its close button (a death, the back key) while a
    // success was on its way: it lands now and the totals follow.
    ApplyEnchantStat();
    InventoryManager::EquipChange.Raise();
  }
  // Runs in every case; a waiting failure has nothing to apply and is simply cleared away with the
  // panels.
  effect_running_ = false;
  tmp_select_item_code = -1;
  ResetEffectPanels();
}

}  // namespace dotori
