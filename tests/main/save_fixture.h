#pragma once
#include "support/save_folder.h"

namespace main::testing {
using test_support::SaveFolder;
}  // namespace main::testing
