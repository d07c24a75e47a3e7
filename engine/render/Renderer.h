#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything the render system draws in the world. Renderers of active objects draw each
// frame, ordered by sorting layer, then sortingOrder, then z (larger z further away, drawn first).
class Renderer : public Behaviour {
public:
    int sortingOrder = 0;
    const std::string& sortingLayerName() const;
    // An unknown name logs a warning and keeps the current layer.
    void SetSortingLayerName(std::string_view name);
    int sortingLayerValue() const { return sortingLayer_; }

    // The material shared with other renderers (may be null: the default material is used).
    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material: made on first use as a copy of the shared one, which it then
    // replaces for this renderer only.
    Material& material();
    // Makes `m` this renderer's own material.
    void SetMaterial(std::shared_ptr<Material> m);
    // What the renderer draws with.
    const Material& currentMaterial() const;

    // World-space bounds, used for culling and by game code.
    virtual Bounds bounds() const = 0;
    // Appends this renderer's geometry (world space) to the frame's list.
    virtual void Draw(DrawList& list, const SortKey& key) = 0;

    SortKey sortKey() const;

    // A picture-only scale about the world point drawPivot (a pop or a squash): bounds, colliders and
    // the transform are untouched, so nothing that plays the game sees it.
    Vector2 drawScale{1, 1};
    Vector2 drawPivot{};
    // A picture-only alpha factor (a ghostly or blinking drawing).
    float drawAlpha = 1;

private:
    int sortingLayer_ = 1;  // "Default"
    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> own_;
};

}  // namespace engine
