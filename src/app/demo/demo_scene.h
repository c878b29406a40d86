#pragma once

namespace engine {
class Scene;
}

namespace dotori::app {

// The engine's showcase, shown until the game's own scene exists: a character on a floor and a
// one-way platform, a trigger zone, and one of each UI widget.
void BuildDemoScene(engine::Scene& scene);

}  // namespace dotori::app
