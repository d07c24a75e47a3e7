/*
 * Holds one table per stored record type, which drives reading, writing and editing of level
 * documents. The level's table refers to blocks, walls and zones through list members, and each
 * block refers to four spike setups, so walking the level's table leads to all the others. Each
 * table is a function static, built on the first call and unchanged afterwards, so references and
 * pointers into it stay valid while the program runs. Entries are filled by position, so one that
 * needs a late value such as the required flag or the help text must spell out those before it.
 */
#include "game/Game/LevelFields.h"

#include "game/Game/GameLevelData.h"

namespace Sparkwell::Game {

namespace {
// Editing ranges: generous for placement, tight where the game reads a fraction or a palette index.
constexpr double kWorld = 500;
// For lengths that cannot be negative: radii, box sides and wall sides.
constexpr double kSize = 100;
// Used with both signs, for velocity components and for the force field's power.
constexpr double kSpeed = 100;
// In degrees per second, so three full turns a second either way.
constexpr double kSpin = 1080;
}  // namespace

// Blocks and walls are required: a document without either key, or with null there, is refused,
// while an empty array is accepted. Revive zones may be left out. The zeros given as range for
// these lists are placeholders that the list reader does not look at; they are there to reach the
// required flag.
template <>
const std::vector<FieldDecl<GameLevelData>>& FieldsOf<GameLevelData>() {
    using L = GameLevelData;
    static const std::vector<FieldDecl<L>> fields = {
        {"uid", "Identifier", &L::uid, "Level", 0, 0, {}, "", false, "Shown by the debug level-id display"},
        {"version", "Version", &L::version, "Level", 0, 1000, {}, "", false, "Revision; the editor writes 1"},
        {"player", "Player start", &L::player, "Level", -kWorld, kWorld},
        {"jumps1Star", "Jumps for 1 star", &L::jumps1Star, "Level", 0, 100},
        {"jumps2Star", "Jumps for 2 stars", &L::jumps2Star, "Level", 0, 100},
        {"blockData", "Blocks", &L::blockData, "Level", 0, 0, {}, "", true},
        {"wallData", "Walls", &L::wallData, "Level", 0, 0, {}, "", true},
        {"starData", "Stars", &L::starData, "Level", 0, L::kMaxStars},
        {"noReviveZonesData", "Revive zones", &L::noReviveZonesData, "Level"},
    };
    return fields;
}

// The strip is a stretch of one side given as fractions: from 0.25 to 0.75 is its middle half. The
// end is stored before the start, and since the writer follows the table, swapping the entries
// would change the order of keys in written documents.
template <>
const std::vector<FieldDecl<SpikeSetup>>& FieldsOf<SpikeSetup>() {
    using S = SpikeSetup;
    static const std::vector<FieldDecl<S>> fields = {
        {"useSpikes", "Spikes", &S::useSpikes, "Spikes"},
        {"maxRange",
         "To",
         &S::maxRange,
         "Spikes",
         0,
         1,
         {},
         "",
         false,
         "End of the strip along the side, 0..1"},
        {"minRange",
         "From",
         &S::minRange,
         "Spikes",
         0,
         1,
         {},
         "",
         false,
         "Start of the strip along the side, 0..1"},
    };
    return fields;
}

// The keys are the documents' own spelling, odd ones such as mustBeListToWin and showTutorialtext
// included; correcting one would break the match with stored levels, whereas labels can change
// freely. The four spike setups are required even for a block without spikes, which stores them
// with useSpikes off. For the enums, max must be the last valid value and the names must follow
// the numbers from min: shape 0 is Box, 1 Circle, 2 Polygon. tutorialImage already fills all four
// name slots, so a fifth value needs a larger array in FieldDecl.
template <>
const std::vector<FieldDecl<BlockData>>& FieldsOf<BlockData>() {
    using B = BlockData;
    static const std::vector<FieldDecl<B>> fields = {
        {"name", "Name", &B::name, "Block"},
        {"position", "Position", &B::position, "Block", -kWorld, kWorld},
        {"rotation", "Rotation", &B::rotation, "Block", -360, 360},
        {"colorIdx", "Colour", &B::colorIdx, "Block", 0, 4, {}, "", false, "0 yellow, 2 red"},
        {"mustBeListToWin", "Must be lit to win", &B::mustBeListToWin, "Block"},
        {"isKinematic",
         "Kinematic",
         &B::isKinematic,
         "Block",
         0,
         0,
         {},
         "",
         false,
         "Moved only by its own motion; off: falls and is pushed"},
        {"shape", "Shape", &B::shape, "Shape", 0, 2, {"Box", "Circle", "Polygon"}, "ShapeType"},
        {"circleRadius", "Radius", &B::circleRadius, "Shape", 0, kSize},
        {"boxSize", "Size", &B::boxSize, "Shape", 0, kSize},
        {"polygonPoints", "Polygon points", &B::polygonPoints, "Shape", 0, 256},
        {"useEffector", "Force field", &B::useEffector, "Force field"},
        {"effectorRadius", "Field radius", &B::effectorRadius, "Force field", 0, kSize},
        {"effectorPower",
         "Field power",
         &B::effectorPower,
         "Force field",
         -kSpeed,
         kSpeed,
         {},
         "",
         false,
         "Negative attracts, zero or positive pushes away"},
        {"useMove", "Moves", &B::useMove, "Motion"},
        {"direction",
         "Velocity",
         &B::direction,
         "Motion",
         -kSpeed,
         kSpeed,
         {},
         "",
         false,
         "Units per second"},
        {"localDirection", "Velocity in block axes", &B::localDirection, "Motion"},
        {"useRotation", "Spins", &B::useRotation, "Motion"},
        {"rotateSpeed",
         "Spin speed",
         &B::rotateSpeed,
         "Motion",
         -kSpin,
         kSpin,
         {},
         "",
         false,
         "Degrees per second, positive counter-clockwise"},
        {"usePivotRotation", "Orbits a pivot", &B::usePivotRotation, "Motion"},
        {"pivotRotateSpeed", "Orbit speed", &B::pivotRotateSpeed, "Motion", -kSpin, kSpin},
        {"pivotPos", "Pivot", &B::pivotPos, "Motion", -kWorld, kWorld, {}, "", false, "Block coordinates"},
        {"topSpikes", "Top spikes", &B::topSpikes, "Spikes", 0, 0, {}, "", true},
        {"botSpikes", "Bottom spikes", &B::botSpikes, "Spikes", 0, 0, {}, "", true},
        {"leftSpikes", "Left spikes", &B::leftSpikes, "Spikes", 0, 0, {}, "", true},
        {"rightSpikes", "Right spikes", &B::rightSpikes, "Spikes", 0, 0, {}, "", true},
        {"useExplode",
         "Explodes",
         &B::useExplode,
         "Explode",
         0,
         0,
         {},
         "",
         false,
         "Box only; gives up spikes, motion and field"},
        {"explodePoints", "Cut points", &B::explodePoints, "Explode", 0, 16},
        {"showTutorialtext", "Tutorial text", &B::showTutorialtext, "Tutorial"},
        {"tutorialText", "Text", &B::tutorialText, "Tutorial"},
        {"tutorialFontSize", "Font size", &B::tutorialFontSize, "Tutorial", 0, 20},
        {"tutorialTextOffset", "Text offset", &B::tutorialTextOffset, "Tutorial", -50, 50},
        {"tutorialTextPivot", "Text pivot", &B::tutorialTextPivot, "Tutorial", 0, 1},
        {"tutorialImage",
         "Tap hint",
         &B::tutorialImage,
         "Tutorial",
         0,
         3,
         {"None", "CenterTap", "LeftTap", "RightTap"},
         "TutorialImages"},
        {"tutorialEffect",
         "Tutorial effect",
         &B::tutorialEffect,
         "Tutorial",
         0,
         1,
         {"None", "DoubleJump"},
         "TutorialEffect"},
        {"doNotRevive", "Never a revive spot", &B::doNotRevive, "Block"},
    };
    return fields;
}

// No field is required here, unlike a block's spike setups. A wall has no shape choice, just a
// size, whose sides are offered from 0 to 100.
template <>
const std::vector<FieldDecl<WallData>>& FieldsOf<WallData>() {
    using W = WallData;
    static const std::vector<FieldDecl<W>> fields = {
        {"name", "Name", &W::name, "Wall"},
        {"position", "Position", &W::position, "Wall", -kWorld, kWorld},
        {"rotation", "Rotation", &W::rotation, "Wall", -360, 360},
        {"size", "Size", &W::size, "Wall", 0, kSize},
        {"disableOnJump", "Switched off by a jump", &W::disableOnJump, "Wall"},
    };
    return fields;
}

// The level keeps both kinds of zone in its noReviveZonesData list, and mode tells them apart: 0
// is SafeZone, 1 is NoRevive. A stored 2 is refused as "2 is not a ReviveZone.Mode"; that type
// name is message text and need not match the C++ enum.
template <>
const std::vector<FieldDecl<ReviveZoneData>>& FieldsOf<ReviveZoneData>() {
    using Z = ReviveZoneData;
    static const std::vector<FieldDecl<Z>> fields = {
        {"name", "Name", &Z::name, "Zone"},
        {"positions", "Polygon", &Z::positions, "Zone", 0, 256},
        {"mode", "Mode", &Z::mode, "Zone", 0, 1, {"SafeZone", "NoRevive"}, "ReviveZone.Mode"},
        {"safeSpotPosition",
         "Safe spot",
         &Z::safeSpotPosition,
         "Zone",
         -kWorld,
         kWorld,
         {},
         "",
         false,
         "World coordinates; SafeZone only"},
    };
    return fields;
}

}  // namespace Sparkwell::Game
