#pragma once
// Checks the failure texts a level shows with its result screen (the clips named "txtL<N>"): each
// lies clear of the screen's banner and buttons, and stands on a plate of its own whose colours
// still read apart under the screen's shade.

#include <string>
#include <vector>

#include "app/checks/settings.h"
#include "content/package_reader.h"

namespace app {

struct ResultScreens {
    std::vector<std::string> symbols = {"GameOverScreenArt", "LevelCompleteArt"};
    // The least contrast (as luminance ratio, 1..21) a caption keeps with its plate once shaded.
    double minContrast = settings::kMinCaptionContrast;
    // The least opacity of a caption's plate: through a thinner one the scene behind (lit windows,
    // sky) shows in the caption's letters' background, even where the contrast holds.
    double minPlateOpacity = settings::kMinPlateOpacity;
};

std::vector<content::PackageProblem> checkResultCaptions(const content::PackageRecords& records,
                                                         const ResultScreens& screens = {});

}  // namespace app
