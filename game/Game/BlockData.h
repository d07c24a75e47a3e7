#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/Data/Quaternion.h"
#include "game/Game/ShapeType.h"
#include "game/Game/SpikeSetup.h"
#include "game/Game/TutorialEffect.h"
#include "game/Game/TutorialImages.h"

namespace Sparkwell::Data {
class JsonFieldReader;
}

namespace Sparkwell::Game {

// The stored record of one block of a level document, fields in stored order.
struct BlockData {
    std::optional<std::string> name;
    engine::Vector2 position{};
    Data::Quaternion rotation{};
    int colorIdx = 0;
    bool mustBeListToWin = true;
    bool isKinematic = false;
    ShapeType shape = ShapeType::Box;
    float circleRadius = 0;
    engine::Vector2 boxSize{};
    std::vector<engine::Vector2> polygonPoints;
    bool useEffector = false;
    float effectorRadius = 0;
    float effectorPower = 0;
    bool useMove = false;
    engine::Vector2 direction{};
    bool localDirection = false;
    bool useRotation = false;
    float rotateSpeed = 0;
    bool usePivotRotation = false;
    float pivotRotateSpeed = 0;
    engine::Vector3 pivotPos{};
    SpikeSetup topSpikes;
    SpikeSetup botSpikes;
    SpikeSetup leftSpikes;
    SpikeSetup rightSpikes;
    bool useExplode = false;
    std::vector<engine::Vector2> explodePoints;
    bool showTutorialtext = false;
    std::optional<std::string> tutorialText;
    float tutorialFontSize = 0;
    engine::Vector2 tutorialTextOffset{};
    engine::Vector2 tutorialTextPivot{};
    TutorialImages tutorialImage = TutorialImages::None;
    TutorialEffect tutorialEffect = TutorialEffect::None;
    bool doNotRevive = false;

    // The scene object's name: "Block" when the record has none.
    std::string ObjectName() const;

    // The record as the authoring tool stores it, from a block's current settings: shape
    // points only for a polygon, seed points only for an exploding block, a pivot only with
    // pivot rotation, and spike setups copied without their spike objects.
    BlockData ForSaving() const;

    // Reads the fields present; reports the required spike records, polygon points and explode
    // points when they are missing.
    void Read(Data::JsonFieldReader& r);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace Sparkwell::Game
