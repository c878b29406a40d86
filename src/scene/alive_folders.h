#pragma once

#include "field/drop_names.h"
#include "field/field_names.h"

namespace dotori::alive_folders {

// The folders whose children say how busy the field is: a frame profile counts them.
inline constexpr const char* kMobs = field_names::kMobFolder;
inline constexpr const char* kDrops = drop_names::kDropFolder;

}  // namespace dotori::alive_folders
