#pragma once

namespace engine {

// Makes an instance of a missing template carry a magenta box, so the gap shows on screen.
void InstallMissingTemplatePlaceholder();

}  // namespace engine
