#pragma once
#include <string>
#include <vector>

#include "game/Game/GameLevelData.h"

namespace levelgen {

using engine::Vector2;
using Sparkwell::Game::BlockData;
using Sparkwell::Game::GameLevelData;
using Sparkwell::Game::ReviveZoneData;
using Sparkwell::Game::WallData;

// Builds one level document in code. Blocks are kinematic unless made dynamic; every record is
// complete, as the authoring tool writes it.
class LevelBuilder {
public:
    // `number` is where this build of the catalogue plays the level; the identity (uid) is the
    // manifest's and does not depend on it.
    explicit LevelBuilder(int number);
    LevelBuilder& Uid(std::string uid);

    LevelBuilder& Player(float x, float y);
    BlockData& Box(float x, float y, float w, float h, int color = 0);
    BlockData& Circle(float x, float y, float radius, int color = 0);
    // Points in block coordinates, in outline order.
    BlockData& Polygon(float x, float y, std::vector<Vector2> points, int color = 0);
    WallData& Wall(float x, float y, float w, float h);
    LevelBuilder& Star(float x, float y);
    ReviveZoneData& Zone(std::vector<Vector2> polygon, Sparkwell::Game::ReviveZoneMode mode,
                         Vector2 safeSpot = {});

    const GameLevelData& data() const { return data_; }
    GameLevelData& edit() { return data_; }
    int number() const { return number_; }

private:
    BlockData& Add(BlockData b);
    int number_;
    GameLevelData data_;
};

// Settings applied to a block record after it was added.
namespace Set {
void Rotation(BlockData& b, float degrees);
void Rotation(WallData& w, float degrees);
void Tutorial(BlockData& b, const std::string& text, Sparkwell::Game::TutorialImages image = {},
              Vector2 offset = {0, 2.2f}, float fontSize = 5);
void Spikes(Sparkwell::Game::SpikeSetup& side, float from = 0, float to = 1);
void Move(BlockData& b, Vector2 velocity, bool local = false);
void Spin(BlockData& b, float degreesPerSecond);
void Orbit(BlockData& b, Vector2 pivot, float degreesPerSecond);
void Field(BlockData& b, float radius, float power);
void Explode(BlockData& b, std::vector<Vector2> cutPoints);
}  // namespace Set

}  // namespace levelgen
