/*
 * Binds vehicle body classes to their symbol names and gives their clips physics settings. The two
 * outlined hulls hand a table of convex pieces to OutlinedBody, while the nested parts call
 * configureBodyChild from their constructors, once for each inner clip. The same clip names are
 * also registered at start-up as content requirements, so a name has to agree in both places.
 * Wheels and sports car pieces that configure nothing are only registered.
 */
#include "objects/vehicle_part_bodies.h"

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"

namespace objects {

namespace {
const platform::RegisterClass<carChryslerVoyag> registerChrysler("carChryslerVoyag");
const platform::RegisterClass<carOnAvtovoz> registerTransported("carOnAvtovoz");
const platform::RegisterClass<car1XGames> registerParked1("car1XGames");
const platform::RegisterClass<car2XGames> registerParked2("car2XGames");
const platform::RegisterClass<carChryslerVoyagDoor> registerChryslerDoor("carChryslerVoyagDoor");
const platform::RegisterClass<carChryslerVoyagWheel> registerChryslerWheel("carChryslerVoyagWheel");
const platform::RegisterClass<wheelSubaru> registerSubaruWheel("wheelSubaru");
const platform::RegisterClass<carOnAvtovozWheel> registerTransportedWheel("carOnAvtovozWheel");
// The string has to equal what className() builds: the alias carTestarossaP1 is carTestarossaP<1>,
// whose number 1 is appended to "carTestarossaP". A further piece needs both an alias in the
// header and a line here.
const platform::RegisterClass<carTestarossaP1> registerPiece1("carTestarossaP1");
const platform::RegisterClass<carTestarossaP2> registerPiece2("carTestarossaP2");
const platform::RegisterClass<carTestarossaP3> registerPiece3("carTestarossaP3");
const platform::RegisterClass<carTestarossaP4> registerPiece4("carTestarossaP4");
const platform::RegisterClass<carTestarossaP5> registerPiece5("carTestarossaP5");
const platform::RegisterClass<carTestarossaP6> registerPiece6("carTestarossaP6");
const platform::RegisterClass<carTestarossaP7> registerPiece7("carTestarossaP7");
const platform::RegisterClass<carTestarossaP8> registerPiece8("carTestarossaP8");
const platform::RegisterClass<moto1Lev12> registerMoto1("moto1Lev12");
const platform::RegisterClass<moto2Lev12> registerMoto2("moto2Lev12");
const platform::RegisterClass<moto3Lev12> registerMoto3("moto3Lev12");
const platform::RegisterClass<moto4Lev12> registerMoto4("moto4Lev12");

// The inner clips each nested class configures: the symbols must hold them.
struct Inner {
    const char* symbol;
    std::vector<std::string> clips;
};
// Each row repeats the names its class passes to configureBodyChild, so a clip renamed in a
// constructor or in a kMoto box list must be renamed here too. Classes without a row, such as
// carOnAvtovozWheel, configure no inner clip.
const Inner kInner[] = {
    {"car1XGames", {"__id238_"}},
    {"car2XGames", {"__id239_"}},
    {"carChryslerVoyagDoor", {"__id446_", "__id447_"}},
    {"carChryslerVoyagWheel", {"__id445_"}},
    {"wheelSubaru", {"__id374_"}},
    {"moto1Lev12", {"__id254_", "__id255_", "__id256_", "__id257_"}},
    {"moto2Lev12", {"__id271_", "__id272_", "__id273_", "__id274_"}},
    {"moto3Lev12", {"__id289_", "__id290_", "__id291_", "__id292_"}},
    {"moto4Lev12", {"__id305_", "__id306_", "__id307_", "__id308_"}},
};
std::vector<content::RegisterRequirement> registerInnerClips() {
    std::vector<content::RegisterRequirement> out;
    for (const Inner& inner : kInner) {
        // The symbol doubles as declaredBy, since each class states the needs of its own symbol.
        // One frame is enough because these parts run no frame scripts.
        out.emplace_back(content::Requirement{.symbol = inner.symbol, .instances = inner.clips, .labels = {},
                                              .minimumFrames = 1, .declaredBy = inner.symbol});
    }
    return out;
}
// Must stay below kInner: namespace-scope objects in one source file are initialized in order of
// definition, and this call reads the table. Keeping the vector at namespace scope also keeps the
// requirement objects alive until the program ends.
const std::vector<content::RegisterRequirement> innerClipRequirements = registerInnerClips();

// Used as both category and mask. It has bit 0x0010 in common with wheelSubaru (0x0011 & 0x0010 =
// 0x0010) and no bit in common with the motorcycles' 0x1000.
const char* const kParkedCarBits = "0x0011";
}  // namespace

// --- outlines (clip pixels; convex pieces meeting at equal vertices) ---

const OutlinedBody::Outline& carChryslerVoyag::outline() {
    // Built on the first call and kept, so the returned reference stays valid after the
    // constructor has passed it to the base. Neighbouring pieces repeat both ends of their common
    // edge exactly: the roof and the cabin meet along (-26.6, -34.95) to (32.5, -29.7). Move such
    // a vertex in every piece that lists it, or a gap or overlap appears.
    static const Outline outline{
        {{66.5, -35.5}, {69.9, -29.85}, {32.5, -29.7}, {-26.6, -34.95}},
        {{-87.45, -9}, {-53, -17.5}, {-91.35, 18}},
        {{-53, -17.5}, {-26.6, -34.95}, {32.5, -29.7}, {32.4, 4.55}, {-91.35, 18}},
        {{80.4, 18}, {-91.35, 18}, {32.4, 4.55}, {80.4, 4.55}},
    };
    return outline;
}

const OutlinedBody::Outline& carOnAvtovoz::outline() {
    // The hull is cut in two because its upper edge bends inwards at (38.35, -6.8), which a single
    // convex piece cannot follow. The cut runs from there to (76.25, 20), and both pieces list
    // these two points. Vertices go round in the same direction in both pieces.
    static const Outline outline{
        {{13.1, -23.55}, {38.35, -6.8}, {76.25, 20}, {-67.6, 19.8}, {-72, 7.75}, {-69.7, -5.45}, {-42.5, -22.8}},
        {{76.25, 20}, {38.35, -6.8}, {78.4, -1.5}, {82.9, 11.05}},
    };
    return outline;
}

// --- nested parts ---

car1XGames::car1XGames() {
    configureBodyChild(*this, "__id238_",
                       {{"awake", false}, {"categoryBits", kParkedCarBits}, {"density", 1000.0}, {"maskBits", kParkedCarBits}});
}

car2XGames::car2XGames() {
    configureBodyChild(*this, "__id239_",
                       {{"awake", false}, {"categoryBits", kParkedCarBits}, {"density", 1000.0}, {"maskBits", kParkedCarBits}});
}

carChryslerVoyagDoor::carChryslerVoyagDoor() {
    // Both boxes get the contact report, so a touch on either one counts for the door. No
    // category, mask or density is given here.
    for (const char* box : {"__id446_", "__id447_"})
        configureBodyChild(*this, box, {{"awake", false}, {"reportBeginContact", true}});
}

carChryslerVoyagWheel::carChryslerVoyagWheel() { configureBodyChild(*this, "__id445_", {{"awake", false}}); }

wheelSubaru::wheelSubaru() {
    configureBodyChild(*this, "__id374_",
                       {{"awake", false}, {"categoryBits", "0x0010"}, {"density", 5.3}, {"maskBits", "0x0010"}});
}

// Taking the arrays by reference to exactly four elements makes a list of any other length a
// compile error. Box i gets density i, so the two lists must keep the same order. This runs before
// the derived constructor body, when virtual calls do not yet reach the moto classes' overrides.
MotorcycleOfBoxes::MotorcycleOfBoxes(const char* const (&boxes)[4], const double (&densities)[4]) {
    for (int i = 0; i < 4; ++i) {
        configureBodyChild(*this, boxes[i],
                           {{"categoryBits", "0x1000"}, {"density", densities[i]}, {"maskBits", "0x1000"}});
    }
}

namespace {
// All four motorcycles use this one array; to weight a single bike differently, give it an array
// of its own.
constexpr double kEvenDensities[4] = {1, 1, 1, 1};
constexpr const char* kMoto1Boxes[4] = {"__id254_", "__id255_", "__id256_", "__id257_"};
constexpr const char* kMoto2Boxes[4] = {"__id271_", "__id272_", "__id273_", "__id274_"};
constexpr const char* kMoto3Boxes[4] = {"__id289_", "__id290_", "__id291_", "__id292_"};
constexpr const char* kMoto4Boxes[4] = {"__id305_", "__id306_", "__id307_", "__id308_"};
}  // namespace

moto1Lev12::moto1Lev12() : MotorcycleOfBoxes(kMoto1Boxes, kEvenDensities) {}
moto2Lev12::moto2Lev12() : MotorcycleOfBoxes(kMoto2Boxes, kEvenDensities) {}
moto3Lev12::moto3Lev12() : MotorcycleOfBoxes(kMoto3Boxes, kEvenDensities) {}
moto4Lev12::moto4Lev12() : MotorcycleOfBoxes(kMoto4Boxes, kEvenDensities) {}

}  // namespace objects
