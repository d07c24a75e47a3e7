/*
 * Keeps a renderer's sorting values and its choice of material. Drawing reads shared_ alone; own_
 * marks a material that belongs to this renderer, and whenever it is set shared_ points to it too.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayer.h"

namespace engine {

const std::string& Renderer::sortingLayerName() const { return SortingLayer::NameFromValue(sortingLayer_); }

void Renderer::SetSortingLayerName(std::string_view name) {
    int v = SortingLayer::GetLayerValueFromName(name);
    if (v < 0) {
        Log::Warning("Renderer: unknown sorting layer '" + std::string(name) + "'");
        return;
    }
    sortingLayer_ = v;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    shared_ = std::move(m);
    // Forgets the own material, so the next material() call copies the new shared one.
    own_.reset();
}

Material& Renderer::material() {
    if (!own_) {
        own_ = std::make_shared<Material>(shared_ ? *shared_ : *Material::Default());
        if (!own_->name.empty()) own_->name += " (Instance)";
        // Makes currentMaterial see later edits of the copy.
        shared_ = own_;
    }
    return *own_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    own_ = std::move(m);
    shared_ = own_;
}

const Material& Renderer::currentMaterial() const { return shared_ ? *shared_ : *Material::Default(); }

SortKey Renderer::sortKey() const {
    SortKey k;
    k.layer = sortingLayer_;
    k.order = sortingOrder;
    // Negated so that z 5 (-5) sorts before the nearer z 1 (-1).
    k.depth = -transform()->worldZ();
    return k;
}

}  // namespace engine
