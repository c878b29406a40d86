/*
 * Checks a slider through a scripted pointer and through its own setters. The fixture gives it a
 * stretched fill and a listener that appends each reported value to a list, so a test can compare
 * both the current value and what was announced. Pointer positions are in the same units as the
 * slider's box, and the pointer helpers each run one frame.
 */
#include "platform/ui/slider.h"

#include <vector>

#include "platform/ui/image.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

// A 400-wide slider from x = 100 to 500.
class SliderTest : public UiSceneTest {
 protected:
  SliderTest() {
    GameObject& o = Box("Slider", canvas(), {100, 200, 400, 40});
    slider = &o.AddComponent<Slider>();
    GameObject& fill = Box("Fill", o, {0, 0, 0, 40});
    fill.GetComponent<UiRect>()->Stretch();
    fill.AddComponent<Image>();
    slider->SetFill(*fill.GetComponent<UiRect>());
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
  }
  Slider* slider = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, PressPutsTheValueUnderThePointerAndDragFollows) {
  Press({200, 220});
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  MoveTo({400, 220});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  MoveTo({400, 900});  // off the slider vertically: still follows along its length
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  MoveTo({900, 220});
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  MoveTo({-50, 220});
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  Release({-50, 220});
  // Four values for six pointer steps: the purely vertical move and the release leave the value as
  // it was, so neither is reported.
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f, 0.0f}));
}

TEST_F(SliderTest, TheFillShowsTheValue) {
  slider->SetValue(0.5f);
  Frame();
  const RectF fill = scene_.Find("Fill")->GetComponent<UiRect>()->CanvasRect();
  EXPECT_FLOAT_EQ(fill.x, 100.0f);
  EXPECT_FLOAT_EQ(fill.w, 200.0f);
}

TEST_F(SliderTest, ARangeOtherThanZeroToOne) {
  slider->min_value = 0.0f;
  slider->max_value = 10.0f;
  Press({200, 220});
  // A quarter of the way along gives 0 + 0.25 * 10.
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  slider->SetValue(42.0f);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

TEST_F(SliderTest, SettingWithoutNotifyIsSilentAndAnUnchangedValueIsNotHeard) {
  slider->SetValueWithoutNotify(0.3f);
  EXPECT_TRUE(heard.empty());
  slider->SetValue(0.3f);
  EXPECT_TRUE(heard.empty());
  // Going from 0.3 to 0 is a real change, so this one is heard.
  slider->SetValue(0.0f);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
  slider->interactable = false;
  Press({400, 220});
  MoveTo({450, 220});
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

}  // namespace
}  // namespace engine
