/*
 * Tests small shell helpers on their own: number formatting, inventory slot taps, timed removal
 * and hiding, and the grid that sizes its cells. Most run in a bare scene holding just an audio
 * manager over a recording device, with time advanced in fixed frames. Time, the audio device and
 * the slot events are global, so the fixture resets or removes the first two and each test drops
 * its own subscriptions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/ui_rect.h"
#include "scene/main_scene_areas.h"
#include "shell/audio_clip_names.h"
#include "shell/dynamic_grid.h"
#include "shell/my_utils.h"
#include "shell/select_item_slot.h"
#include "shell/self_destroy.h"
#include "shell/self_disable.h"

namespace dotori {
namespace {

// A fixed step of a sixtieth of a second, so a given running time takes the same number of frames
// on each run.
constexpr float kFrame = 1.0f / 60.0f;

TEST(GetThousandCommaText, GroupsDigitsByThree) {
  // The negative rows check that the sign is not counted as a digit: -1000 has one comma. The
  // smallest value has no positive counterpart in 64 bits, so it cannot be formatted by simply
  // negating it.
  const std::vector<std::pair<std::int64_t, std::string>> cases{
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {999999999999, "999,999,999,999"},
      {-1, "-1"},
      {-1000, "-1,000"},
      {-1234567, "-1,234,567"},
      {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(MyUtils::GetThousandCommaText(value), text) << value;
}

// A scene with the audio manager, so a slot tap's click can be heard.
class ShellPartsTest : public ::testing::Test {
 protected:
  ShellPartsTest() {
    engine::Time::ResetForTests();
    audio_ = std::make_shared<engine::NullAudioDevice>();
    // Installed before the audio manager is built, so that the manager finds the recording device
    // from the start.
    engine::AudioDevice::Install(audio_);
    scene_.BeginBuild();
    BuildAudioManager(scene_);
    scene_.EndBuild();
    audio_->ClearPlays();
  }
  // Takes the device out of its global place; the scene member is destroyed after this, and the
  // fixture's own pointer keeps the device alive until then.
  ~ShellPartsTest() override { engine::AudioDevice::Install(nullptr); }

  void Frame() { scene_.Tick(kFrame); }
  // Frames until `seconds` of game time have passed.
  void RunFor(float seconds) {
    // The small allowance absorbs rounding in the summed frame times, which could otherwise cost
    // an extra frame: 0.45 seconds takes 27 frames. Game time must be running, or the end is never
    // reached.
    const double end = engine::Time::ScaledTime() + static_cast<double>(seconds) - 1e-6;
    while (engine::Time::ScaledTime() < end) Frame();
  }

  std::shared_ptr<engine::NullAudioDevice> audio_;
  engine::Scene scene_;
};

TEST_F(ShellPartsTest, SlotTapsRaiseTheirEventWithTheSlotNumberAndClick) {
  std::vector<int> selected;
  std::vector<int> inventory;
  // The events are static and the handlers refer to local lists, so both are unsubscribed before
  // the test returns.
  const auto a = SelectItemSlot::SendSelectData.Subscribe([&](int n) { selected.push_back(n); });
  const auto b = SelectItemSlot::SendSelectInventoryData.Subscribe([&](int n) { inventory.push_back(n); });

  auto& equip = scene_.CreateObject("5004").AddComponent<SelectItemSlot>();
  auto& first = scene_.CreateObject("0").AddComponent<SelectItemSlot>();
  // The number sent comes from the object's name, so the two objects send 5004 and 0, each through
  // a different event.
  equip.SelectSlot();
  first.SelectInventorySlot();

  EXPECT_EQ(selected, std::vector<int>{5004});
  EXPECT_EQ(inventory, std::vector<int>{0});
  ASSERT_EQ(audio_->plays().size(), 2u);
  EXPECT_EQ(audio_->plays()[0].clip.name, clips::kClick);

  SelectItemSlot::SendSelectData.Unsubscribe(a);
  SelectItemSlot::SendSelectInventoryData.Unsubscribe(b);
}

TEST_F(ShellPartsTest, ASlotTapWithoutListenersOnlyClicks) {
  auto& slot = scene_.CreateObject("12").AddComponent<SelectItemSlot>();
  slot.SelectSlot();
  EXPECT_EQ(audio_->plays().size(), 1u);
}

TEST_F(ShellPartsTest, ASlotWhoseNameIsNoNumberRaisesNothing) {
  int raised = 0;
  const auto id = SelectItemSlot::SendSelectData.Subscribe([&](int) { ++raised; });
  // The whole name has to be a number that fits an int: "12a" has trailing text, and 99999999999
  // is too large.
  for (const char* name : {"", "Slot", "12a", "99999999999"}) {
    scene_.CreateObject(name).AddComponent<SelectItemSlot>().SelectSlot();
  }
  EXPECT_EQ(raised, 0);
  SelectItemSlot::SendSelectData.Unsubscribe(id);
}

TEST(SlotNames, ParseAsDecimalNumbers) {
  EXPECT_EQ(SelectItemSlot::ParseSlotName("5004"), 5004);
  EXPECT_EQ(SelectItemSlot::ParseSlotName("0"), 0);
  EXPECT_EQ(SelectItemSlot::ParseSlotName("-3"), -3);
  // A leading space is refused although a leading minus is accepted, and 2147483648 is one more
  // than an int can hold.
  EXPECT_EQ(SelectItemSlot::ParseSlotName(" 5"), std::nullopt);
  EXPECT_EQ(SelectItemSlot::ParseSlotName("2147483648"), std::nullopt);
}

TEST_F(ShellPartsTest, SelfDestroyRemovesItsObjectOnceItsTimeIsExceeded) {
  engine::GameObject& notice = scene_.CreateObject("Notice");
  notice.AddComponent<SelfDestroy>().destroy_time = 0.5f;
  // Kept because the plain reference must not be used once the object is removed; this handle can
  // still be asked whether it is alive.
  engine::ObjectRef ref = notice.Ref();
  // Checks at 27 frames, or 0.45 seconds, and again six frames later at 0.55, on either side of
  // the limit of 0.5.
  RunFor(0.45f);
  EXPECT_TRUE(ref.Alive());
  RunFor(0.1f);
  EXPECT_FALSE(ref.Alive());
}

TEST_F(ShellPartsTest, SelfDestroyDefaultsToThreeMinutes) {
  SelfDestroy component;
  EXPECT_EQ(component.destroy_time, 180.0f);
  SelfDisable other;
  EXPECT_EQ(other.disable_time, 180.0f);
}

TEST_F(ShellPartsTest, SelfDisableHidesItsObjectAndEveryShowingLastsTheFullTime) {
  engine::GameObject& notice = scene_.CreateObject("Notice");
  notice.AddComponent<SelfDisable>().disable_time = 0.5f;
  RunFor(0.55f);
  EXPECT_FALSE(notice.activeSelf());

  // Showing the object again must restart its timer. Had the 0.55 seconds already spent been kept,
  // it would be hidden on the next frame and not still be visible after 0.45.
  notice.SetActive(true);
  RunFor(0.45f);
  EXPECT_TRUE(notice.activeSelf());
  RunFor(0.1f);
  EXPECT_FALSE(notice.activeSelf());
}

TEST_F(ShellPartsTest, DynamicGridFitsSquareCellsToItsWidthWhenShown) {
  engine::GameObject& canvas = scene_.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::UiRect>();
  engine::GameObject& list = scene_.CreateObject("List", &canvas);
  list.AddComponent<engine::UiRect>().Place({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {600.0f, 400.0f});
  auto& grid = list.AddComponent<engine::GridLayout>();
  grid.columns = 3;
  // Hidden before the sizing component is added, so that its settings can be filled in first and
  // the sizing then happens when the list is shown.
  list.SetActive(false);
  auto& sizing = list.AddComponent<DynamicGrid>();
  sizing.new_spacing = {20.0f, 20.0f};

  list.SetActive(true);

  EXPECT_FLOAT_EQ(sizing.rect_width, 600.0f);
  EXPECT_FLOAT_EQ(sizing.rect_height, 400.0f);
  // The width of 600 less four spacings of 20 leaves 520, and a third of that is 173.333 for each
  // of the three columns.
  EXPECT_NEAR(grid.cell_size.get().x, 173.333f, 0.001f);
  EXPECT_EQ(grid.cell_size.get().x, grid.cell_size.get().y);
  EXPECT_EQ(grid.spacing, (engine::Vec2{20.0f, 20.0f}));
  EXPECT_EQ(grid.padding.get().left, 20.0f);
  EXPECT_EQ(grid.padding.get().right, 20.0f);
  EXPECT_EQ(grid.padding.get().top, 0.0f);
  EXPECT_EQ(grid.padding.get().bottom, 0.0f);
  // The test sets neither of these references, so the component must have found both by itself.
  EXPECT_TRUE(sizing.parent.Alive());
  EXPECT_TRUE(sizing.grid.Alive());
}

TEST_F(ShellPartsTest, DynamicGridMarginsAreWholeNumbers) {
  engine::GameObject& list = scene_.CreateObject("List");
  list.AddComponent<engine::UiRect>().Place({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {500.0f, 100.0f});
  auto& grid = list.AddComponent<engine::GridLayout>();
  grid.columns = 4;
  list.SetActive(false);
  list.AddComponent<DynamicGrid>().new_spacing = {12.7f, 5.0f};
  list.SetActive(true);
  // The margin loses its fraction, 12.7 becoming 12, while the cell width below is still worked
  // out from the full 12.7: 500 less 50.8 is 449.2, or 112.3 a cell.
  EXPECT_EQ(grid.padding.get().left, 12.0f);
  EXPECT_FLOAT_EQ(grid.cell_size.get().x, (500.0f - 4.0f * 12.7f) / 4.0f);
}

}  // namespace
}  // namespace dotori
