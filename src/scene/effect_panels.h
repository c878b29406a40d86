#pragma once

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace dotori {

// The two layers an item window shows over itself while a result plays: a darkening layer
// (hidden, its shade see-through until the effect fades it in) and a result panel that a tap
// anywhere closes. Both keep the keys from reaching what lies behind them.
struct EffectPanels {
  engine::GameObject& effect;
  engine::Image& shade;
  engine::GameObject& result;
  engine::Button& close;
};

EffectPanels AddEffectPanels(engine::GameObject& window);

}  // namespace dotori
