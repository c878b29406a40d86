#pragma once

#include "support/temp_folder.h"

namespace store_test {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

}  // namespace store_test
