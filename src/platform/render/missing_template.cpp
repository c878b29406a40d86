/*
 * Gives Templates a builder that adds a SpriteRenderer, set to draw its placeholder, to the root
 * object it receives.
 */
#include "platform/render/missing_template.h"

#include "platform/core/game_object.h"
#include "platform/core/templates.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

void InstallMissingTemplatePlaceholder() {
  Templates::SetMissingBuilder([](GameObject& root) { root.AddComponent<SpriteRenderer>().SetPlaceholder(true); });
}

}  // namespace engine
