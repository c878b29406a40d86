#pragma once

#include "support/temp_folder.h"

using test_support::TempFolder;
