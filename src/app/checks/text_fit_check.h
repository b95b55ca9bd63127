#pragma once
// Checks that what the player reads is whole: every text of the package, and every text the code
// writes into a field, fits its field at its font (measured with the renderer's own font metrics),
// and no button or text of a screen lies partly outside the stage.

#include <string>
#include <vector>

#include "app/checks/stage_layout.h"
#include "content/package_reader.h"

namespace app {

// Texts the code writes into a named text field of a symbol (the longest it writes, or each one).
struct WrittenTexts {
    std::string symbol;
    std::string field;  // instance name of the text element
    std::vector<std::string> texts;
};

// The texts the game's code writes into fields of the package.
std::vector<WrittenTexts> writtenTexts();

struct Stage {
    double width = 480, height = 320;
    // The frame the shell lays over every screen: its opaque strips along the stage's sides hide
    // what lies under them, so the part of the stage a player sees is smaller than the stage.
    std::string frameSymbol = "BorderScreenArt";
};

// The problem with `text` in a field of `format`'s box and font ("text \"...\" is 120 pt wide at
// 12 pt; its field (width 40) holds 36", or too many lines for its height), or "" when it fits.
std::string textMisfit(layout::TextMeter& meter, const content::TextRecord& format, const std::string& text,
                       bool wordWrap = false);

// Every text element's lines (broken at line breaks only: content fields do not word-wrap) are no
// wider than the field's box less its gutters, and all lines fit its height. Each written text is
// measured in the format of the field it goes into; a field the code writes into must exist in a
// symbol of the package.
std::vector<content::PackageProblem> checkTextFit(const content::PackageRecords& records,
                                                  const std::vector<WrittenTexts>& written);

// Every text of the package can be read where it is drawn: at least settings::kMinTextPoints high
// on the stage (its size through its own scale and the least scale its symbol is placed at), and,
// where its symbol writes it on a plate of its own (the topmost opaque fill drawn before it that
// holds its letters: a button's face, a card), with settings::kMinTextContrast against it.
std::vector<content::PackageProblem> checkTextSight(const content::PackageRecords& records);

// Buttons (symbols based on SimpleButton, or clips named as buttons), text panels (bubbles, plates,
// cards: symbols drawing both art and text) and the drawn lines of texts, placed through every
// symbol that no other symbol places (a screen, a level, a panel: shown at the stage's origin, or
// where the code puts it),
// lie wholly inside the part of the stage the shell's frame leaves in view, or wholly outside it
// but for an edge of a few points (waiting off stage), or run across it (a banner); partly outside
// is a problem. Rigs are left out: their limbs move.
std::vector<content::PackageProblem> checkStageBounds(const content::PackageRecords& records, Stage stage = {});

// The part of the stage left in view by the frame symbol's opaque strips, each running the full
// length of one side. A package without the frame shows the whole stage.
layout::Box visibleArea(const content::PackageRecords& records, const Stage& stage);
// The problem of a piece partly outside the part of the stage in view, or "" when it is not (inside,
// waiting outside but for an edge of a few points, or a strip running across the whole view).
std::string offStage(const layout::Piece& piece, const layout::Box& view, const Stage& stage);

// Reads the package and runs both checks; writes one line per problem and returns their number.
int validateTextAndStage(const std::string& directory, std::ostream& report);

}  // namespace app
