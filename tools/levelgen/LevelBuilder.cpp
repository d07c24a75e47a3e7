/*
 * Collects a level's blocks, walls, stars and zones into one data record. The block shapes fill in
 * their own geometry and go through Add, which sets the shared defaults; the Set functions then
 * change the stored record through the reference that was returned. Finish with such a reference
 * before adding another record of the same kind, because the list may move its records as it
 * grows.
 */
#include "tools/levelgen/LevelBuilder.h"

#include "game/Data/Quaternion.h"

namespace levelgen {

using Sparkwell::Data::Quaternion;
using Sparkwell::Game::ShapeType;

// The number stays in the builder and is not written into the level data.
LevelBuilder::LevelBuilder(int number) : number_(number) { data_.version = 1; }

LevelBuilder& LevelBuilder::Uid(std::string uid) {
    data_.uid = std::move(uid);
    return *this;
}

LevelBuilder& LevelBuilder::Player(float x, float y) {
    data_.player = {x, y};
    return *this;
}

BlockData& LevelBuilder::Add(BlockData b) {
    // The size is read before the push, so the first block is Block_0 and names stay distinct as
    // long as no block is removed through edit().
    b.name = "Block_" + std::to_string(data_.blockData.size());
    b.rotation = Quaternion::identity();
    // Overwrites whatever the caller set; a floating block clears this on the returned reference.
    b.isKinematic = true;
    data_.blockData.push_back(std::move(b));
    return data_.blockData.back();
}

BlockData& LevelBuilder::Box(float x, float y, float w, float h, int color) {
    BlockData b;
    b.position = {x, y};
    b.shape = ShapeType::Box;
    b.boxSize = {w, h};
    b.colorIdx = color;
    return Add(std::move(b));
}

BlockData& LevelBuilder::Circle(float x, float y, float radius, int color) {
    BlockData b;
    b.position = {x, y};
    b.shape = ShapeType::Circle;
    b.circleRadius = radius;
    b.colorIdx = color;
    return Add(std::move(b));
}

// Points are stored as given, neither recentred nor reordered.
BlockData& LevelBuilder::Polygon(float x, float y, std::vector<Vector2> points, int color) {
    BlockData b;
    b.position = {x, y};
    b.shape = ShapeType::Polygon;
    b.polygonPoints = std::move(points);
    b.colorIdx = color;
    return Add(std::move(b));
}

WallData& LevelBuilder::Wall(float x, float y, float w, float h) {
    WallData wd;
    wd.name = "Wall_" + std::to_string(data_.wallData.size());
    wd.position = {x, y};
    wd.rotation = Quaternion::identity();
    wd.size = {w, h};
    data_.wallData.push_back(std::move(wd));
    return data_.wallData.back();
}

LevelBuilder& LevelBuilder::Star(float x, float y) {
    data_.starData.push_back({x, y});
    return *this;
}

ReviveZoneData& LevelBuilder::Zone(std::vector<Vector2> polygon, Sparkwell::Game::ReviveZoneMode mode,
                                   Vector2 safeSpot) {
    ReviveZoneData z;
    z.name = "ReviveZone_" + std::to_string(data_.noReviveZonesData.size());
    z.positions = std::move(polygon);
    z.mode = mode;
    z.safeSpotPosition = safeSpot;
    data_.noReviveZonesData.push_back(std::move(z));
    return data_.noReviveZonesData.back();
}

namespace Set {

// Replaces the identity rotation given when the record was added, so calling it twice does not add
// the angles up.
void Rotation(BlockData& b, float degrees) { b.rotation = Quaternion::FromZDegrees(degrees); }
void Rotation(WallData& w, float degrees) { w.rotation = Quaternion::FromZDegrees(degrees); }

void Tutorial(BlockData& b, const std::string& text, Sparkwell::Game::TutorialImages image, Vector2 offset,
              float fontSize) {
    b.showTutorialtext = true;
    b.tutorialText = text;
    b.tutorialImage = image;
    b.tutorialTextOffset = offset;
    b.tutorialTextPivot = {0.5f, 0};
    b.tutorialFontSize = fontSize;
}

// The defaults 0 and 1 cover the full range; 0.8 to 1 on a top side leaves the first four fifths
// clear to land on.
void Spikes(Sparkwell::Game::SpikeSetup& side, float from, float to) {
    side.useSpikes = true;
    side.minRange = from;
    side.maxRange = to;
}

// The vector is not normalised, so its length carries the speed: {0, 2.5} and {0, 2} differ in
// pace, not in direction.
void Move(BlockData& b, Vector2 velocity, bool local) {
    b.useMove = true;
    b.direction = velocity;
    b.localDirection = local;
}

void Spin(BlockData& b, float degreesPerSecond) {
    b.useRotation = true;
    b.rotateSpeed = degreesPerSecond;
}

void Orbit(BlockData& b, Vector2 pivot, float degreesPerSecond) {
    b.usePivotRotation = true;
    b.pivotPos = {pivot.x, pivot.y, 0};
    b.pivotRotateSpeed = degreesPerSecond;
}

// The sign of the power picks the effect: -12 pulls the player in, 25 pushes away.
void Field(BlockData& b, float radius, float power) {
    b.useEffector = true;
    b.effectorRadius = radius;
    b.effectorPower = power;
}

void Explode(BlockData& b, std::vector<Vector2> cutPoints) {
    b.useExplode = true;
    b.explodePoints = std::move(cutPoints);
}

}  // namespace Set

}  // namespace levelgen
