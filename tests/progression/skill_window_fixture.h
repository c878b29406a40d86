/*
 * Sets up a scene in which a SkillManager sits on an inactive window object, with labels, pictures
 * and dialogs created as children of that window. The constructor hands it references to them all,
 * so a test can change the records first and then call Show, which activates the window and runs a
 * frame. The helpers read results back from the widgets and not from the manager. The raw pointers
 * do not own their objects; the scene does.
 */
#pragma once

#include <string>

#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "progression/skill_manager.h"
#include "progression_fixture.h"

namespace dotori::progression_test {

// The skill window with every widget it writes, hidden until a test shows it; the seven active
// skills' pictures are told apart by their paths.
class SkillWindowTest : public ProgressionTest {
 protected:
  SkillWindowTest() {
    window = &scene.CreateObject("SkillWindow");
    // Switched off before the manager is added, so the references below are filled in before the
    // window is first shown.
    window->SetActive(false);
    skills = &window->AddComponent<SkillManager>();
    // Pushed in code order, so code n lands at index n - 1: the level label of code 9 is element
    // 8.
    for (int code = 1; code <= 15; ++code) {
      skills->skill_level_text.push_back(NewLabel("Level" + std::to_string(code)));
      skills->skill_price_text.push_back(NewLabel("Price" + std::to_string(code)));
    }
    // Starts at code 9, so here the index is code - 9: code 15 has element 6.
    for (int code = 9; code <= 15; ++code) {
      skills->shop_skill_img.push_back(NewImage("Picture" + std::to_string(code), Picture(code)));
    }
    for (int n = 0; n < 3; ++n) {
      skills->enroll_skill_img[static_cast<std::size_t>(n)] = NewImage("Enroll" + std::to_string(n), "");
      skills->main_enroll_skill_img[static_cast<std::size_t>(n)] = NewImage("MainEnroll" + std::to_string(n), "");
    }
    skills->gold_text = NewLabel("Gold");
    skills->select_item_name = NewLabel("Name");
    skills->select_item_explain = NewLabel("Explain");
    panel = &NewObject("ActivePanel");
    upgrade_dialog = &NewObject("UpgradeDialog");
    alert_dialog = &NewObject("AlertDialog");
    enroll_dialog = &NewObject("EnrollDialog");
    skills->active_skill_panel = panel->Ref();
    skills->upgrade_dialog = upgrade_dialog->Ref();
    skills->alert_dialog = alert_dialog->Ref();
    skills->enroll_dialog = enroll_dialog->Ref();
    skills->upgrade_dialog_text = NewLabel("UpgradeText");
    skills->alert_dialog_text = NewLabel("AlertText");
    // Alert() looks at a dialog's own flag, so hiding the window is not enough.
    for (GameObject* dialog : {upgrade_dialog, alert_dialog, enroll_dialog}) dialog->SetActive(false);
  }

  static std::string Picture(int code) { return "Images/Skill/skill" + std::to_string(code); }

  void Show() {
    window->SetActive(true);
    Frame();
  }
  // A reference into the shared records: what a test writes through it is what the window reads.
  SkillData& Skill(int code) const { return data->skill_data.at(code); }
  std::string Text(const engine::ComponentRef<engine::Label>& label) const { return label.Get()->text(); }
  // Empty while the dialog is closed, even if its label still holds the text of an earlier alert.
  std::string Alert() const { return alert_dialog->activeSelf() ? Text(skills->alert_dialog_text) : ""; }
  std::string MainPicture(int n) const {
    return skills->main_enroll_skill_img[static_cast<std::size_t>(n)].Get()->sprite();
  }
  std::string EnrollPicture(int n) const {
    return skills->enroll_skill_img[static_cast<std::size_t>(n)].Get()->sprite();
  }

  GameObject* window = nullptr;
  SkillManager* skills = nullptr;
  GameObject* panel = nullptr;
  GameObject* upgrade_dialog = nullptr;
  GameObject* alert_dialog = nullptr;
  GameObject* enroll_dialog = nullptr;

 private:
  GameObject& NewObject(const std::string& name) { return scene.CreateObject(name, window); }
  engine::ComponentRef<engine::Label> NewLabel(const std::string& name) {
    auto& label = NewObject(name).AddComponent<engine::Label>();
    return label.RefAs(&label);
  }
  engine::ComponentRef<engine::Image> NewImage(const std::string& name, const std::string& sprite) {
    auto& image = NewObject(name).AddComponent<engine::Image>();
    image.SetSprite(sprite);
    return image.RefAs(&image);
  }
};

}  // namespace dotori::progression_test
