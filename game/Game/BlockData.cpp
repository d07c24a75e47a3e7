/*
 * Prepares a block's record for saving and loading: ForSaving prunes a copy, ToJson writes the
 * fields, and Read fills them and then checks those that depend on the block's shape and flags.
 */
#include "game/Game/BlockData.h"

#include "game/Game/GameLevelData.h"
#include "game/Game/LevelFieldCodec.h"

namespace Sparkwell::Game {

std::string BlockData::ObjectName() const { return name && !name->empty() ? *name : std::string("Block"); }

BlockData BlockData::ForSaving() const {
    BlockData b = *this;
    // Pruning touches only the copy, so the live record keeps its points.
    if (shape != ShapeType::Polygon) b.polygonPoints.clear();
    if (!useExplode) b.explodePoints.clear();
    if (!usePivotRotation) b.pivotPos = {};
    b.topSpikes = topSpikes.GetCopy();
    b.botSpikes = botSpikes.GetCopy();
    b.leftSpikes = leftSpikes.GetCopy();
    b.rightSpikes = rightSpikes.GetCopy();
    return b;
}

void BlockData::Read(Data::JsonFieldReader& r) {
    // The fields come first, because the checks below depend on the shape and flags just read.
    FieldCodec::Read(r, *this);

    if (shape == ShapeType::Polygon) {
        if (!r.Has("polygonPoints")) {
            r.Fail(r.PathOf("polygonPoints"), "required for a Polygon block");
        } else if (polygonPoints.size() < 3) {
            r.Fail(r.PathOf("polygonPoints"),
                   "a polygon needs at least 3 points, found " + std::to_string(polygonPoints.size()));
        }
    }
    // Only presence is checked here; an empty list passes.
    if (useExplode && !r.Has("explodePoints"))
        r.Fail(r.PathOf("explodePoints"), "required for an exploding block");
}

nlohmann::ordered_json BlockData::ToJson() const { return FieldCodec::Write(*this); }

}  // namespace Sparkwell::Game
