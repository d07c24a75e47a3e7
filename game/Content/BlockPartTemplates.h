#pragma once
#include "engine/core/Prefab.h"
#include "game/Data/ArrowType.h"

namespace Sparkwell::Content {

// Builders of a block's child parts: fill mesh, outline, spikes, force field, pivot, splitter, arrows.
struct BlockPartTemplates {
    static engine::Prefab ShapeMesh();
    static engine::Prefab LineMesher();
    static engine::Prefab Spikes();
    static engine::Prefab SpikesRound();
    static engine::Prefab Effector();
    static engine::Prefab PivotRotator();
    static engine::Prefab ExplodeParts();
    static engine::Prefab Arrow(Data::ArrowType type);
};

}  // namespace Sparkwell::Content
