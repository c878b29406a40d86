/*
 * Keeps a menu open in Actions while the scope is enabled.
 */
#include "platform/ui/focus_scope.h"

#include "platform/input/actions.h"

namespace engine {

void FocusScope::OnEnable() { Actions::OpenMenu(); }

void FocusScope::OnDisable() { Actions::CloseMenu(); }

}  // namespace engine
