#pragma once
#include "support/save_folder.h"

namespace game::testing {
using test_support::SaveFolder;
}  // namespace game::testing
