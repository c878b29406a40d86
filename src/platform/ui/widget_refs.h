#pragma once

#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/object_ref.h"
#include "platform/core/math.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace engine {

// Components keep weak handles to their widgets; these act on them only while they still exist.
inline void SetShown(const ObjectRef& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

inline bool Shown(const ObjectRef& object) {
  const GameObject* o = object.Get();
  return o != nullptr && o->activeSelf();
}

inline void SetText(const ComponentRef<Label>& label, std::string_view text) {
  if (Label* l = label.Get()) l->SetText(text);
}

inline void SetColor(const ComponentRef<Image>& image, Color color) {
  if (Image* i = image.Get()) i->color = color;
}

}  // namespace engine
