/*
 * Fits root canvases to the screen and lists the canvases that form layers. OnEnable registers a
 * canvas with a rising number and fits it; OnDisable removes it. ActiveLayers filters that
 * registry and sorts it by sortingOrder, then by registration number. Refresh does the fitting and
 * remembers the last size and scale, so repeated calls cost little.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/AppLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
struct Registered {
    Ref<Canvas> canvas;
    uint64_t seq;
};
// Per App: each App's event system sees its own canvases.
std::vector<Registered>& Registry() {
    static AppLocal<std::vector<Registered>> r;
    return r.value();
}
AppLocal<uint64_t> g_nextRegistration{1};
}  // namespace

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Disabled canvases above are ignored, so switching off a parent canvas makes this one a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk goes to the top without stopping, so the outermost enabled canvas wins.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    // Recurses at most once, as the root's own root is itself.
    return root == this ? appliedScale_ : root->scaleFactor();
}

Rect Canvas::safeArea() { return Screen::safeArea(); }

void Canvas::SafeAreaAnchors(Vector2& anchorMin, Vector2& anchorMax) {
    Rect s = Screen::safeArea();
    float w = static_cast<float>(std::max(1, Screen::width()));
    float h = static_cast<float>(std::max(1, Screen::height()));
    // On a screen 1000 wide, a safe area from 50 to 950 gives anchors 0.05 and 0.95.
    anchorMin = {Mathf::Clamp01(s.x / w), Mathf::Clamp01(s.y / h)};
    anchorMax = {Mathf::Clamp01(s.xMax() / w), Mathf::Clamp01(s.yMax() / h)};
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    auto* scaler = GetComponent<CanvasScaler>();
    float scale = scaler && scaler->enabled() ? scaler->ComputeScaleFactor({float(w), float(h)}) : 1.0f;
    // Written as a negation so that NaN is replaced too; the scale is a divisor below.
    if (!(scale > 0)) scale = 1;
    // Rotation is part of the test so that a turned canvas is straightened even when size and
    // scale are unchanged.
    if (w == appliedWidth_ && h == appliedHeight_ && scale == appliedScale_ && rt->rotation() == 0) return;
    appliedWidth_ = w;
    appliedHeight_ = h;
    appliedScale_ = scale;
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // At scale 2 a screen 1080 wide becomes 540 units, which the local scale turns back into 1080
    // pixels.
    rt->SetSizeDelta({w / scale, h / scale});
    // Whatever the canvas hangs under, its world space is the screen.
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3{1, 1, 1};
    // Cancels the parent's scale: 3 wanted under a parent scaled by 2 gives 1.5. A zero parent
    // scale is not divided by.
    rt->SetLocalScale({parentScale.x != 0 ? scale / parentScale.x : scale,
                       parentScale.y != 0 ? scale / parentScale.y : scale, 1});
    rt->SetRotation(0);
    // The pivot is the middle, so the position is the screen's centre.
    rt->SetPosition({w * 0.5f, h * 0.5f, 0});
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : ActiveLayers()) c->Refresh();
}

std::vector<Canvas*> Canvas::ActiveLayers() {
    auto& reg = Registry();
    std::erase_if(reg, [](const Registered& r) { return !r.canvas; });
    std::vector<std::pair<Canvas*, uint64_t>> layers;
    for (auto& r : reg) {
        Canvas* c = r.canvas.get();
        if (!c->isActiveAndEnabled() || c->destroyRequested()) continue;
        // A nested canvas without overrideSorting is no layer of its own.
        if (!c->isRootCanvas() && !c->overrideSorting) continue;
        layers.push_back({c, r.seq});
    }
    std::stable_sort(layers.begin(), layers.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder)
            return a.first->sortingOrder < b.first->sortingOrder;
        // Equal orders go by registration. Disabling drops the entry, so a canvas enabled again
        // gets a new number and moves above its equals.
        return a.second < b.second;
    });
    std::vector<Canvas*> out;
    out.reserve(layers.size());
    for (auto& l : layers) out.push_back(l.first);
    return out;
}

void Canvas::OnEnable() {
    auto& reg = Registry();
    bool known =
        std::any_of(reg.begin(), reg.end(), [this](const Registered& r) { return r.canvas.get() == this; });
    if (!known) {
        registration_ = g_nextRegistration++;
        reg.push_back({Ref<Canvas>(this), registration_});
    }
    // No screen size is below 1 here, so -1 forces the next Refresh to do a full fit.
    appliedWidth_ = appliedHeight_ = -1;
    Refresh();
    EventSystem::current();  // the UI takes input from the first canvas on
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Registered& r) { return !r.canvas || r.canvas.get() == this; });
}

}  // namespace engine
