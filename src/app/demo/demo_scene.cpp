/*
 * Builds a small playable world and a canvas of widgets in code, and offers their state as JSON
 * for inspection. The world is built first and hands back its hero, which the joystick is then
 * wired to; the other widgets only need the canvas. Small helpers create an object, add its
 * components and return references that later steps connect to each other, such as a slider to its
 * fill and knob. The state function shares no variables with the builders and finds the objects
 * again by path, so the names given here must match the ones it looks up.
 */
#include "app/demo/demo_scene.h"

#include <string>

#include "app/demo/demo_hero.h"
#include "app/demo/demo_zone.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/state_dump.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/render/camera2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_rect.h"

namespace dotori::app {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;

// Heights in the world are given relative to this line, so moving it moves the floor, platform,
// zone and hero together.
constexpr float kFloorTop = -3.8f;

// The position is the centre of the box, so a caller who wants a given top edge subtracts half the
// height.
GameObject& StaticBox(Scene& scene, const std::string& name, const std::string& tag, engine::PhysicsLayer layer,
                      Vec2 center, Vec2 size, const std::string& sprite) {
  auto& o = scene.CreateObject(name);
  o.SetTag(tag);
  o.SetPosition(center);
  auto& box = o.AddComponent<engine::BoxCollider2D>(size);
  box.SetLayer(layer);
  // An empty sprite name leaves a collider with nothing to draw, as for the side walls.
  if (!sprite.empty()) {
    auto& art = scene.CreateObject("art", &o);
    // Only the width is stretched: the floor's art is scaled by 20 along x and 1 along y. The
    // scale sits on a child, so the object with the collider keeps its own.
    art.SetLocalScale({size.x, 1.0f});
    art.AddComponent<engine::SpriteRenderer>(sprite).SetSortingOrder(-1);
  }
  return o;
}

// Returns the hero it builds, so the joystick is wired to it without looking it up by name.
DemoHero& BuildWorld(Scene& scene) {
  auto& camera = scene.CreateObject("Camera");
  camera.AddComponent<engine::Camera2D>();

  auto& background = scene.CreateObject("Background");
  background.AddComponent<engine::SpriteRenderer>("Images/Demo/background").SetSortingOrder(-10);

  // The centre is half the height below kFloorTop: -4.3 with a height of 1 puts the top edge at
  // -3.8.
  StaticBox(scene, "Floor", "Ground", engine::PhysicsLayer::Ground, {0.0f, kFloorTop - 0.5f}, {20.0f, 1.0f},
            "Images/Demo/floor");
  // The centre is at -1.45 and the top at -1.3, which is 2.5 above the floor. The Block layer is
  // one of the two that the hero's ground ray accepts.
  StaticBox(scene, "Platform", "Block", engine::PhysicsLayer::Block, {-4.0f, kFloorTop + 2.35f}, {5.0f, 0.3f},
            "Images/Demo/platform");
  // With a width of 1 the inner faces lie at x = -10 and x = 10, flush with the ends of the 20
  // wide floor.
  StaticBox(scene, "WallLeft", "Wall", engine::PhysicsLayer::Wall, {-10.5f, 0.0f}, {1.0f, 20.0f}, "");
  StaticBox(scene, "WallRight", "Wall", engine::PhysicsLayer::Wall, {10.5f, 0.0f}, {1.0f, 20.0f}, "");

  auto& zone = scene.CreateObject("Zone");
  // Half the sensor's height of 1.2 is 0.6, so its lower edge rests on the floor.
  zone.SetPosition({2.5f, kFloorTop + 0.6f});
  auto& sensor = zone.AddComponent<engine::BoxCollider2D>(Vec2{2.0f, 1.2f});
  // As a trigger the box reports overlaps, which DemoZone listens for, and does not block the
  // hero.
  sensor.SetIsTrigger(true);
  sensor.SetLayer(engine::PhysicsLayer::Trigger);
  zone.AddComponent<engine::SpriteRenderer>("Images/Demo/trigger_zone").SetSortingOrder(-2);
  zone.AddComponent<DemoZone>();

  auto& hero = scene.CreateObject("Hero");
  // DemoZone reacts to this tag alone; without it the zone would stay dark.
  hero.SetTag("Player");
  hero.SetPosition({0.0f, kFloorTop + 0.5f});
  auto& body = hero.AddComponent<engine::Rigidbody2D>();
  // Keeps contacts from tipping the capsule over.
  body.SetFixedRotation(true);
  auto& capsule = hero.AddComponent<engine::CapsuleCollider2D>(Vec2{0.7f, 1.4f});
  // Half the capsule's height, so its lowest point is the object's position. DemoHero casts its
  // ground ray from that position and relies on this.
  capsule.SetOffset({0.0f, 0.7f});
  capsule.SetLayer(engine::PhysicsLayer::Player);
  // Walking into a wall presses the hero against it by setting its speed; friction there could
  // hold it up in the air.
  capsule.SetFriction(0.0f);
  auto& controls = hero.AddComponent<DemoHero>();
  // DemoHero searches its children for the animator in Awake, so this child must exist by the time
  // Awake runs.
  auto& model = scene.CreateObject("model", &hero);
  model.AddComponent<engine::SpriteRenderer>().SetSortingOrder(5);
  model.AddComponent<engine::Animator>().LoadTable("Images/Demo/hero");
  return controls;
}

// Adds the rect and returns it, so callers can pass it on as a handle, a background or scroll
// content. Where anchor and pivot are equal, the position is an inset from that corner or edge: x
// = -60 at anchor 1 leaves a margin of 60.
engine::UiRect& Rect(GameObject& o, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  auto& rect = o.AddComponent<engine::UiRect>();
  rect.Place(anchor, pivot, position, size);
  return rect;
}

// The text gets a child object stretched over the parent, so it follows the parent's size and is
// centred in it.
engine::Label& AddLabel(Scene& scene, GameObject& parent, const std::string& text, int size) {
  auto& o = scene.CreateObject("Text", &parent);
  o.AddComponent<engine::UiRect>().Stretch();
  auto& label = o.AddComponent<engine::Label>();
  label.SetText(text);
  label.font_size = size;
  label.horizontal = engine::HorizontalAlign::Center;
  label.vertical = engine::VerticalAlign::Middle;
  return label;
}

void BuildTip(Scene& scene, GameObject& canvas) {
  auto& tip = scene.CreateObject("Tip", &canvas);
  Rect(tip, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {1500.0f, 90.0f});
  auto& label = tip.AddComponent<engine::Label>();
  label.SetText("스킬을 통해 <color=#FFD700>강화 횟수</color>를 <b>늘릴 수</b> 있습니다.");
  label.font_size = 48;
  label.horizontal = engine::HorizontalAlign::Center;
}

// The three controls on this edge stack along y with gaps of 40: the button spans 170 to 270, the
// slider 310 to 350 and the name input 390 to 470. Changing one height means moving the next ones.
void BuildSoundControls(Scene& scene, GameObject& canvas) {
  auto& button = scene.CreateObject("SoundButton", &canvas);
  Rect(button, {1.0f, 0.0f}, {1.0f, 0.0f}, {-60.0f, 170.0f}, {300.0f, 100.0f});
  button.AddComponent<engine::Image>().SetSprite("Images/UI/button");
  auto& sound = button.AddComponent<engine::AudioSource>(engine::AudioClip::Effect("click"), 0.7f);
  auto& press = button.AddComponent<engine::Button>();
  // This listener and the slider's hold a plain reference to the audio source, so the button
  // object must live as long as either can fire.
  press.onClick.AddListener([&sound] { sound.Play(); });
  AddLabel(scene, button, "소리 재생", 40);

  auto& slider_object = scene.CreateObject("VolumeSlider", &canvas);
  Rect(slider_object, {1.0f, 0.0f}, {1.0f, 0.0f}, {-60.0f, 310.0f}, {300.0f, 40.0f});
  slider_object.AddComponent<engine::Image>().SetSprite("Images/UI/slider_track");
  auto& fill = scene.CreateObject("Fill", &slider_object);
  auto& fill_rect = fill.AddComponent<engine::UiRect>();
  fill.AddComponent<engine::Image>().SetSprite("Images/UI/slider_fill");
  auto& knob = scene.CreateObject("Knob", &slider_object);
  auto& knob_rect = Rect(knob, {0.0f, 0.5f}, {0.5f, 0.5f}, {}, {44.0f, 56.0f});
  knob.AddComponent<engine::Image>().SetSprite("Images/UI/slider_knob");
  auto& slider = slider_object.AddComponent<engine::Slider>();
  slider.SetFill(fill_rect);
  slider.SetHandle(knob_rect);
  // The slider starts from the source's own volume, 0.7; there is nothing to notify because the
  // source already has it.
  slider.SetValueWithoutNotify(sound.volume());
  slider.onValueChanged.AddListener([&sound](float v) { sound.SetVolume(v); });
}

void BuildNameInput(Scene& scene, GameObject& canvas) {
  auto& field = scene.CreateObject("NameInput", &canvas);
  Rect(field, {1.0f, 0.0f}, {1.0f, 0.0f}, {-60.0f, 390.0f}, {300.0f, 80.0f});
  field.AddComponent<engine::Image>().SetSprite("Images/UI/panel");
  auto& text = AddLabel(scene, field, "", 36);
  text.color = engine::Color{40, 30, 20, 255};
  // The hint overlaps the typed text, since both labels stretch over the field. Its wording names
  // the limit of 8, so it changes together with character_limit.
  auto& hint = AddLabel(scene, field, "닉네임 (8자)", 32);
  hint.color = engine::Color{120, 110, 100, 255};
  auto& input = field.AddComponent<engine::TextInput>();
  input.character_limit = 8;
  input.SetTextLabel(text);
  input.SetPlaceholder(hint);
}

void BuildSlotGrid(Scene& scene, GameObject& canvas) {
  auto& view = scene.CreateObject("SlotList", &canvas);
  auto& view_rect = Rect(view, {1.0f, 1.0f}, {1.0f, 1.0f}, {-60.0f, -60.0f}, {560.0f, 440.0f});
  // Without clipping, the rows scrolled out of the view would be drawn over the rest of the
  // canvas.
  view_rect.clip_children = true;
  view.AddComponent<engine::Image>().color = engine::Color{20, 20, 30, 180};
  auto& content = scene.CreateObject("Content", &view);
  auto& content_rect = Rect(content, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {560.0f, 0.0f});
  auto& grid = content.AddComponent<engine::GridLayout>();
  // Five cells of 100, four gaps of 8 and two paddings of 10 make 552, which fits the width of
  // 560. Thirty slots fill six rows, 660 tall against a view of 440, so there is something to
  // scroll.
  grid.columns = 5;
  grid.cell_size = {100.0f, 100.0f};
  grid.spacing = {8.0f, 8.0f};
  grid.padding = {10.0f, 10.0f, 10.0f, 10.0f};
  for (int i = 0; i < 30; ++i) {
    // Object names count from 0 while the visible labels count from 1.
    auto& slot = scene.CreateObject(std::to_string(i), &content);
    slot.AddComponent<engine::UiRect>();
    slot.AddComponent<engine::Image>().SetSprite("Images/UI/slot");
    AddLabel(scene, slot, std::to_string(i + 1), 32);
  }
  auto& scroll = view.AddComponent<engine::ScrollList>();
  scroll.SetContent(content_rect);
}

void BuildJoystick(Scene& scene, GameObject& canvas, DemoHero& hero) {
  auto& area = scene.CreateObject("JoystickArea", &canvas);
  Rect(area, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {700.0f, 500.0f});
  auto& stick = area.AddComponent<engine::FloatingJoystick>();
  auto& back = scene.CreateObject("Background", &area);
  auto& back_rect = Rect(back, {0.0f, 0.0f}, {0.5f, 0.5f}, {}, {220.0f, 220.0f});
  back.AddComponent<engine::Image>().color = engine::Color{255, 255, 255, 70};
  // The handle is a child of the background, so it moves along with it and rests at its centre.
  auto& handle = scene.CreateObject("Handle", &back);
  auto& handle_rect = Rect(handle, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100.0f, 100.0f});
  handle.AddComponent<engine::Image>().color = engine::Color{255, 255, 255, 160};
  stick.SetBackground(back_rect);
  stick.SetHandle(handle_rect);
  hero.SetJoystick(stick);
}

// What a screen test asks of the demo after its script has played.
nlohmann::json DemoState() {
  // Starts as an empty object, so a caller gets valid JSON even when another scene is current.
  // Each later block adds its key only if the object and component are found; a missing key means
  // a missing part, not a zero value.
  nlohmann::json out = nlohmann::json::object();
  Scene* scene = Scene::Current();
  if (scene == nullptr || scene->name() != "Demo") return out;
  if (GameObject* hero = scene->Find("Hero")) {
    out["hero"] = {{"x", hero->position().x}, {"y", hero->position().y}};
    if (auto* h = hero->GetComponent<DemoHero>()) out["hero"]["grounded"] = h->grounded();
  }
  if (GameObject* zone = scene->Find("Zone")) {
    if (auto* z = zone->GetComponent<DemoZone>()) out["zone_lit"] = z->lit();
  }
  if (GameObject* field = scene->Find("Canvas/NameInput")) {
    if (auto* input = field->GetComponent<engine::TextInput>()) out["name"] = input->text();
  }
  if (GameObject* slider = scene->Find("Canvas/VolumeSlider")) {
    if (auto* s = slider->GetComponent<engine::Slider>()) out["volume"] = s->value();
  }
  if (GameObject* button = scene->Find("Canvas/SoundButton")) {
    // Reported apart from the slider's value, so a script can tell whether moving the slider
    // reached the audio source.
    if (auto* sound = button->GetComponent<engine::AudioSource>()) out["sound_volume"] = sound->volume();
  }
  return out;
}

}  // namespace

void BuildDemoScene(Scene& scene) {
  // DemoState looks up the current scene when it is called, so the registration keeps no pointer
  // to the scene built here.
  engine::StateDump::Register("demo", DemoState);
  DemoHero& hero = BuildWorld(scene);
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  BuildJoystick(scene, canvas, hero);
  BuildTip(scene, canvas);
  BuildSoundControls(scene, canvas);
  BuildNameInput(scene, canvas);
  BuildSlotGrid(scene, canvas);
}

}  // namespace dotori::app
