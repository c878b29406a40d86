/*
 * Drives a text field the way a player does: a tap for focus, then text, keys and composition fed
 * to the input system, with a frame run after each so that the field takes them in. The fixture
 * connects a label, a placeholder and a listener that collects every finished edit. The tests then
 * compare the field's text, what the label shows and how often the end of an edit was reported.
 */
#include "platform/ui/text_input.h"

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/utf8.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

class TextInputTest : public UiSceneTest {
 protected:
  TextInputTest() {
    GameObject& o = Box("NickInput", canvas(), {100, 100, 400, 60});
    input = &o.AddComponent<TextInput>();
    input->character_limit = 8;
    label = &Box("Text", o, {0, 0, 400, 60}).AddComponent<Label>();
    placeholder = &Box("Placeholder", o, {0, 0, 400, 60}).AddComponent<Label>();
    input->SetTextLabel(*label);
    input->SetPlaceholder(*placeholder);
    input->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
  }
  void Type(std::string_view text) {
    Input::AddText(text);
    Frame();
  }
  // Holds the key for one frame and lets go for the next, so repeated calls count as separate
  // presses.
  void Key(Key key) {
    Input::SetKey(key, true);
    Frame();
    Input::SetKey(key, false);
    Frame();
  }
  void FocusByTap() { Tap({200, 130}); }

  TextInput* input = nullptr;
  Label* label = nullptr;
  Label* placeholder = nullptr;
  std::vector<std::string> ended;
  // What had been reported by the time the close button's click handler ran.
  std::vector<std::string> seen_at_close;
};

TEST_F(TextInputTest, KeepsEightHangulCharacters) {
  FocusByTap();
  ASSERT_TRUE(input->focused());
  EXPECT_TRUE(ui().WantsTextInput());
  // Nine syllables against a limit of eight, so the last one is dropped.
  Type("가나다라마바사아자");
  EXPECT_EQ(input->text(), "가나다라마바사아");
  EXPECT_EQ(CountCodePoints(input->text()), 8u);
  // Each of these syllables takes three bytes in UTF-8, so the limit counts characters and not
  // bytes: 8 * 3 = 24.
  EXPECT_EQ(input->text().size(), 24u);
  Type("a");
  EXPECT_EQ(input->text(), "가나다라마바사아");
}

TEST_F(TextInputTest, TheLimitCountsAcrossSeveralEntries) {
  FocusByTap();
  Type("abc");
  Type("가나다");
  Type("라마바사");
  // Three and three make six, which leaves room for two of the last four.
  EXPECT_EQ(input->text(), "abc가나다라마");
}

TEST_F(TextInputTest, BackspaceTakesOneCharacterBack) {
  FocusByTap();
  Type("가나다");
  Key(Key::Backspace);
  EXPECT_EQ(input->text(), "가나");
  Key(Key::Backspace);
  Key(Key::Backspace);
  // The text is already empty by this press, which must do no harm.
  Key(Key::Backspace);
  EXPECT_EQ(input->text(), "");
}

TEST_F(TextInputTest, TheCompositionShowsButIsNotYetText) {
  FocusByTap();
  Type("가");
  Input::SetComposition("나");
  Frame();
  EXPECT_EQ(input->text(), "가");
  // Only the beginning is compared, so the label may show something more after the composition.
  EXPECT_TRUE(label->text().starts_with("가나")) << label->text();
  EXPECT_FALSE(placeholder->gameObject().activeSelf());
  Input::SetComposition("");
  Type("낙");
  EXPECT_EQ(input->text(), "가낙");
}

TEST_F(TextInputTest, TypingWithoutFocusDoesNothing) {
  Type("abc");
  EXPECT_EQ(input->text(), "");
  EXPECT_FALSE(ui().WantsTextInput());
  EXPECT_TRUE(placeholder->gameObject().activeSelf());
}

TEST_F(TextInputTest, EnterEndsTheEdit) {
  FocusByTap();
  Type("도토리");
  Key(Key::Enter);
  EXPECT_FALSE(input->focused());
  EXPECT_EQ(ended, (std::vector<std::string>{"도토리"}));
  EXPECT_EQ(label->text(), "도토리");
}

TEST_F(TextInputTest, ATapElsewhereEndsTheEdit) {
  FocusByTap();
  Type("abc");
  Tap({1500, 900});
  EXPECT_FALSE(input->focused());
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
  // Nothing is focused any more, so a second tap reports nothing.
  Tap({1500, 900});
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(TextInputTest, AWindowsCloseButtonEndsTheEditBeforeItHidesTheField) {
  GameObject& close = Box("CloseButton", canvas(), {1700, 50, 100, 100});
  close.AddComponent<Button>().onClick.AddListener([this] {
    // A copy taken inside the click handler. It can hold the text only if the edit ended before
    // the click was delivered.
    seen_at_close = ended;
    input->gameObject().SetActive(false);
  });
  FocusByTap();
  Type("abc");
  Tap({1750, 100});
  EXPECT_EQ(seen_at_close, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(TextInputTest, HidingWhileEditingStopsQuietly) {
  FocusByTap();
  Type("abc");
  input->gameObject().SetActive(false);
  // Checked without running a frame, so focus has to go as soon as the object is hidden.
  EXPECT_FALSE(input->focused());
  EXPECT_TRUE(ended.empty());
  EXPECT_EQ(input->text(), "abc");
  EXPECT_FALSE(ui().WantsTextInput());
}

TEST_F(TextInputTest, SetTextIsCutToTheLimit) {
  input->SetText("가나다라마바사아자차");
  EXPECT_EQ(input->text(), "가나다라마바사아");
  EXPECT_TRUE(ended.empty());
}

TEST_F(TextInputTest, BrokenBytesAndControlsAreNotTyped) {
  FocusByTap();
  // A byte that is not valid UTF-8, a control character and a tab, between two letters that must
  // survive.
  Type("a\xFF\x01\tb");
  EXPECT_EQ(input->text(), "ab");
}

TEST_F(TextInputTest, MarkupIsShownAsTyped) {
  FocusByTap();
  Type("<b>x</b>");
  EXPECT_EQ(input->text(), "<b>x</b>");
  EXPECT_FALSE(label->rich_text);
}

}  // namespace
}  // namespace engine
