#pragma once
// The layout check of a played frame: the buttons, text panels and texts the live display list
// shows are found by the set-up check's own rules (what a symbol is to a player, what two pieces
// lying on each other means, the declared overlaps, the stage edge the shell's frame leaves in
// view) and checked after each frame. Which objects are controls is read from the running game,
// not from names: what the game wires a tap to (tap_check.h). A clip wired to a tap is a button
// (a text panel wired so stays a panel, and is a control too); one wired to a press alone is a
// button held down when the project's naming says so, else a handle (a scope dragged, a dial
// turned), which is no piece but is tapped as controls are. A clip holding controls is not one.
//
// What counts as shown: an object that is visible, with its own and every ancestor's visibility,
// whose alpha multiplied down the chain is above 0, that is no mask, and whose box, cut by the
// masks above it, meets the stage. A piece's box is what it draws now: its own art, its shown
// children's and its texts' lines (measured as the renderer draws them), through the same rules.
// A screen (a symbol no other symbol places: a level, a panel, the HUD) is never a piece itself:
// its children are. Art that hides the whole view (fills at least 0.8 opaque through the alpha of
// its whole chain: a screen's back, a dialog's shade, a fade once dark; view_cover.h) covers all
// drawn before it: that is not read while it shows. A see-through veil, a transparent catcher of
// taps or an outline hides nothing. A result screen shades all drawn before it too, but for the
// level's failure texts, which show with it.
//
// What is checked: the pieces at rest, those whose box is the one they had the frame before (a
// bubble sliding in or a scope being dragged is read once it stands), each kept by the object
// itself: pieces sharing a path (unnamed texts of one clip) are each read. Two pieces at rest lie on
// each other (more than a point both ways) unless a declared overlap of a screen holding either
// names them both; a piece at rest lies partly outside the part of the stage in view; art that is
// no piece (a figure, an effect; not the shell's frame nor art over the whole view) is drawn
// over a button at rest, both at rest: controls are drawn over the scene. The art is named by the
// nearest named clip holding it. A text panel is walked into: its own pieces are compared with
// each other, the panel by its parts with the pieces round it. Also named: a button a mask cuts, a
// label a physics body holds drawn across the body's art, a screen's plate past the stage's edge,
// every shown text that does not fit its field, and every control at rest tapped at each point
// where its pixels show, through the stage's own target search (tap_check.h): each thing drawn
// over it that takes a tap there (at rest too), "unseen" when that draws nothing there; a point
// where it shows but a tap passes it by ("drawn but not tappable"); a control showing nothing,
// drawn at alpha 0, masked out or scaled to a speck, that a tap still reaches ("tappable but not
// drawn", unless it lies on a picture of its size: an unseen catcher over its button's art); and
// a control wholly off the stage while the clip holding it shows. A control that moves, or lies
// under a back that does, and a taker that moves over it, are let off for as long as a slide or
// a fade takes: once that has lasted settings::kSettleFrames they are tapped where they stand.
// Texts are read as controls are tapped: one at rest under art whose fills hide some of its
// letters, one cut by a mask, one drawn under settings::kMinTextPoints. And a cover that stands
// over a level's controls with nothing of its own over it (StandingCover).

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/checks/layout_rules.h"
#include "app/checks/result_caption_check.h"
#include "app/checks/stage_layout.h"
#include "app/checks/tap_check.h"
#include "app/checks/text_fit_check.h"
#include "app/checks/view_cover.h"
#include "content/package_reader.h"
#include "platform/core/object.h"

namespace platform {
class DisplayObject;
class Stage;
class TextField;
struct SymbolDefinition;
}  // namespace platform

namespace app {

// One piece as a frame shows it, with the symbols that hold it (outermost first).
struct LivePiece {
    const platform::DisplayObject* object = nullptr;  // valid while the frame is checked
    layout::Piece piece;
    std::vector<std::string> screens;
    bool atRest = false;  // its box is the one it had when last checked
    bool control = false;  // the game wires a tap to it (tap_check.h)
    int order = 0;        // where it is drawn among the pieces and the art of the frame
    layout::Box whole;    // its box before the masks above it cut it
    // The text fields it shows (a text itself; a button's label), each with where it is shown.
    std::vector<std::pair<const platform::TextField*, layout::Matrix>> texts;
    // A text or a text panel a physics body holds: the body's own art, on the stage, and its path.
    layout::Box bodyArt;
    std::string body;
};

// Art a frame draws outside every piece (a figure, a scene, an effect), where it is drawn.
struct LiveArt {
    const platform::DisplayObject* object = nullptr;
    LivePiece as;  // as the rules name it: its path, the clip holding it (its label) and its box
    bool atRest = false;
    bool fullView = false;  // a back over the whole view: no figure on a control
    // The box of each shape it fills, when it is art of a screen (no level's scene, which may run
    // past the stage): each stands within the stage's edge.
    std::vector<layout::Box> shapes;
};

// Which objects stand where they stood when the frame before was checked. Kept by the object
// itself, not by its path: unnamed siblings of one symbol, or texts of one clip, share a path.
class PieceRest {
public:
    // Starts a frame: what was seen becomes what was seen the frame before.
    void nextFrame();
    // Notes the object's box (and opacity) this frame; true when it had the same the frame before.
    bool settle(const platform::DisplayObject& object, const layout::Box& box, double alpha = 1);

private:
    struct Seen {
        platform::WeakRef<const platform::DisplayObject> object;  // gone: the address was freed since
        layout::Box box;
        double alpha = 1;
    };
    std::unordered_map<const platform::DisplayObject*, Seen> last_, now_;
};

class LiveLayoutCheck {
public:
    explicit LiveLayoutCheck(const content::PackageRecords& records,
                             const std::vector<DeclaredOverlap>& declared = declaredOverlaps(), Stage stage = {});

    // The pieces `root` (the stage, or a clip standing at the stage's origin) shows now.
    std::vector<LivePiece> pieces(const platform::DisplayObject& root);
    // The problems of the frame shown now, "frame N: ..." each; a problem a run already reported
    // (the same two pieces, or the same piece at the edge) is not reported again.
    std::vector<std::string> check(const platform::DisplayObject& root, int frame);
    // The declared rows only played runs can match ("Level16: scopeBody and killBut"), each with
    // whether a frame checked so far let a pair through by it.
    std::vector<std::pair<std::string, bool>> playedOnlyRows() const;

private:
    struct Visit;
    void walk(const platform::DisplayObject& object, const Visit& at, std::vector<LivePiece>& out);
    // What a frame draws at alpha 0 shows nothing, but its drawings over the whole view take taps.
    void walkUnseen(const platform::DisplayObject& object, const Visit& at);
    // Whether a declared row lets the pair through; the row is noted as used.
    bool lets(const std::vector<std::string>& screens, const layout::Piece& one, const layout::Piece& other);
    // Takes out the pieces and the art read so far when `object` (a result screen, or art that
    // hides the whole view) hides them.
    // Whether it hid them (a result screen, or art hiding the whole view).
    bool hideUnder(const platform::DisplayObject& object, const Visit& here, bool resultScreen,
                   std::vector<LivePiece>& out);
    void noteBack(const platform::DisplayObject& object, const Visit& here, bool cover);
    void addArt(const platform::DisplayObject& object, const layout::Box& box, const std::string& panel, bool fullView,
                std::vector<layout::Box> shapes);
    void checkArtOverButtons(platform::Stage* stage, const std::vector<LivePiece>& shown, const std::string& when,
                             std::vector<std::string>& problems);
    void checkArtOffStage(const std::vector<LivePiece>& shown, const std::string& when, std::vector<std::string>& problems);
    void checkTexts(const std::vector<LivePiece>& shown, const std::string& when, std::vector<std::string>& problems);
    void checkTaps(const platform::DisplayObject& root, const std::vector<LivePiece>& controls, const std::string& when,
                   std::vector<std::string>& problems);
    void checkOutside(const std::string& when, std::vector<std::string>& problems);
    // Whether a picture stands under a control that shows nothing itself (an unseen catcher over
    // the art of its button): a shape drawn before it, about its size, on much of it.
    bool pictured(const LivePiece& control) const;
    void checkPiece(const LivePiece& live, const std::string& when, std::vector<std::string>& problems);
    std::vector<std::pair<const platform::TextField*, layout::Matrix>> labelsOf(const platform::DisplayObject& object,
                                                                               const layout::Matrix& toStage);
    layout::Box ownArt(const platform::DisplayObject& clip, const layout::Matrix& toStage);
    std::vector<layout::Piece::Part> partsOf(const platform::DisplayObject& panel, const layout::Matrix& toStage);
    layout::Box drawnBox(const platform::DisplayObject& object, const layout::Matrix& toStage);
    layout::Box textBox(const platform::TextField& field, const layout::Matrix& toStage);
    const content::SymbolRecord* recordOf(const platform::DisplayObject& object);
    std::optional<layout::Piece::Kind> kindOf(const std::string& name, const content::SymbolRecord& symbol);

    const content::PackageRecords& records_;
    layout::PieceWalk walk_;
    std::vector<DeclaredOverlap> rows_;
    DeclaredOverlapTable declared_;
    std::set<std::size_t> usedRows_;
    Stage stage_;
    layout::Box view_;
    std::unordered_map<const platform::SymbolDefinition*, const content::SymbolRecord*> recordsByDefinition_;
    std::map<std::pair<std::string, const content::SymbolRecord*>, std::optional<layout::Piece::Kind>> kinds_;
    std::map<std::string, layout::Box> inkOfText_;  // keyed by the text and its format
    std::map<std::string, std::string> misfitOfText_;  // the same key: the problem, or ""
    // Pieces a cover took out: the player may still tap where they lie.
    std::vector<LivePiece> covered_;
    // Controls wholly outside the stage, and controls drawn at alpha 0 (no pieces: they show nothing).
    std::vector<LivePiece> outside_, unseenControls_;
    // Handles: clips wired to a press that are no buttons (a scope dragged, a dial turned).
    std::vector<LivePiece> handles_;
    std::unique_ptr<ControlProbe> probe_;
    // Drawings over the whole view (a cover, a shade, a catcher of taps), in drawing order. The
    // back of a dialog (its clip holds pieces drawn over it) takes the taps meant for what lies
    // under it, as it should; a fade coming or going takes them only for a while.
    struct Back {
        const platform::DisplayObject* object = nullptr;
        const platform::DisplayObject* clip = nullptr;  // its parent: the dialog it would be the back of
        int order = 0;
        double alpha = 1;
        layout::Box box;
        bool blind = false;  // wholly opaque: nothing under it shows
        bool dialog = false, atRest = false;
    };
    std::vector<Back> backs_;
    PieceRest backRest_;
    PieceRest takerRest_;  // of what took a tap meant for a control
    // Whether a tap on a control drawn at `order` is meant to reach it: no dialog's back is drawn
    // over it, nor a wholly opaque one. `settled`: any back over it stands still.
    bool tappable(int order, bool& settled) const;
    // The topmost art of the frame hiding the whole view (no result screen), where it is drawn.
    const platform::DisplayObject* cover_ = nullptr;
    int coverOrder_ = 0;
    bool coverInScene_ = false;  // drawn by a level or a cutscene
    StandingCover standingCover_;
    // A cover standing over a level's controls with nothing of its own over it, named once it has stood so long.
    void checkStandingCover(const std::vector<LivePiece>& shown, const std::string& when, std::vector<std::string>& problems);
    // Controls the tap check let off because they or a back over them moved, and takers let off
    // because they moved over a control: after as many frames as a slide or a fade takes, they
    // are tapped, or named, where they stand.
    UnsettledFrames unsettled_, takerUnsettled_;
    std::set<std::string> reported_;
    std::set<std::string> screenSymbols_;     // symbols no other symbol places
    std::set<std::string> resultScreens_;
    PieceRest rest_;  // of the pieces and of the art
    std::vector<const platform::DisplayObject*> chain_;
    std::vector<LiveArt> art_;
    int order_ = 0;
    int insideFrame_ = 0, insideResultScreen_ = 0;  // how many of the walk's clips are the shell's frame, a result screen
};

// Writes the rows of playedOnlyRows() to `file`, one a line: "used" or "unused", a tab, the row.
// False, with `error` set, when the file cannot be written.
bool writeLayoutRows(const std::vector<std::pair<std::string, bool>>& rows, const std::string& file,
                     std::string& error);

}  // namespace app
