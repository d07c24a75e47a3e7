/*
 * Turns each frame's pointer input into calls on UI handler interfaces. FrameUpdate takes the
 * position, finds the top graphic through Collect and Walk, and then runs hover, press, move,
 * release and scroll in that order. These steps share data_, which is also the object handed to
 * the pointer handlers, so its fields have to be set before an event goes out and cleared after
 * it. Handlers may change the scene during a call, so objects kept between steps are held as Ref
 * and tested for null when they are used again.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

namespace {

// A component that is not a Behaviour fails the cast and counts as not live, as does a null
// pointer.
bool Live(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return b && !b->destroyRequested() && b->isActiveAndEnabled();
}

// The first object from `go` upwards with a live handler of type H.
template <class H>
GameObject* HandlerObject(GameObject* go) {
    // The search starts on `go` itself, so a handler on the hit object wins over one on its
    // parents. A null `go` gives null.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (dynamic_cast<H*>(c.get()) && Live(c.get())) return t->gameObject();
    return nullptr;
}

// Calls `f` on every live handler of type H on `go` itself.
template <class H, class F>
bool Execute(GameObject* go, F f) {
    // Returns whether a handler was found, not whether it did anything with the event.
    if (!go || go->destroyRequested()) return false;
    // Handlers may add components; walk a copy.
    std::vector<H*> handlers;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && Live(c.get())) handlers.push_back(h);
    // Liveness was tested while collecting, so the set of handlers is fixed before the first call.
    for (H* h : handlers) f(*h);
    return !handlers.empty();
}

// Delivers to one object, the nearest with a live handler, and does not bubble further. The target
// is returned even though the handlers have already run, because Press keeps it as the object that
// must get the matching release.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F f) {
    GameObject* target = HandlerObject<H>(go);
    if (target) Execute<H>(target, f);
    return target;
}

// The enabled UI components of a single object, gathered in one pass for Walk; a field stays null
// when the component is absent, disabled or being destroyed.
struct NodeParts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    Graphic* graphic = nullptr;
};

// With several components of one kind the last canvas, group or mask is kept, but for graphics the
// first one.
NodeParts PartsOf(GameObject* go) {
    NodeParts p;
    for (auto& c : go->components()) {
        Component* k = c.get();
        if (k->destroyRequested()) continue;
        using K = Component::Kind;
        if (auto* v = k->As<Canvas>(K::Canvas); v && v->enabled())
            p.canvas = v;
        else if (auto* g = k->As<CanvasGroup>(K::CanvasGroup); g && g->enabled())
            p.group = g;
        else if (auto* m = k->As<RectMask2D>(K::RectMask2D); m && m->enabled())
            p.mask = m;
        else if (auto* gr = k->As<Graphic>(K::Graphic); gr && gr->enabled() && !p.graphic)
            p.graphic = gr;
    }
    return p;
}

// All four edges count as inside, so a point on the border shared by two rectangles is in both.
bool Inside(const Rect& r, Vector2 p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// Reverse draw order: later siblings first, children before their parent.
void Walk(Transform* t, Vector2 p, const Canvas* layer, std::vector<Graphic*>& out, bool firstOnly) {
    GameObject* go = t->gameObject();
    // Returning here cuts off the whole subtree, which is why testing activeSelf at each level is
    // enough below the starting object.
    if (!go->activeSelf() || go->destroyRequested()) return;
    NodeParts parts = PartsOf(go);
    // A nested canvas that overrides sorting is not part of this layer's order, so its branch is
    // left out. The comparison with `layer` lets the walk enter such a canvas when it is itself
    // the starting point.
    if (parts.canvas && parts.canvas != layer && parts.canvas->overrideSorting) return;
    if (parts.group && !parts.group->blocksRaycasts) return;
    // A point outside the mask rejects the children as well as this object's own graphic.
    if (parts.mask && !Inside(parts.mask->clipRect(), p)) return;
    const auto& kids = t->children();
    for (size_t i = kids.size(); i-- > 0;) {
        Walk(kids[i], p, layer, out, firstOnly);
        // Unwinds the recursion as soon as a child has produced a hit, so `out` holds at most one
        // graphic when firstOnly is set.
        if (firstOnly && !out.empty()) return;
    }
    // The object's own graphic comes after its children because they are drawn over it.
    if (parts.graphic && parts.graphic->raycastTarget && parts.graphic->Raycast(p))
        out.push_back(parts.graphic);
}

// Gathers hits top-most first across the canvas layers. Canvases are updated before the layer list
// is read, since a query may come from game code at any point in the frame.
std::vector<Graphic*> Collect(Vector2 p, bool firstOnly) {
    std::vector<Graphic*> out;
    Canvas::ForceUpdateCanvases();
    std::vector<Canvas*> layers = Canvas::ActiveLayers();
    // Layers are visited from the back of the list, as the last one lies on top.
    for (size_t i = layers.size(); i-- > 0;) {
        Canvas* c = layers[i];
        // An overriding canvas still obeys the groups and masks above it.
        if (Transform* parent = c->transform()->parent(); parent && !CanvasGroup::GroupsBlockRaycasts(parent))
            continue;
        Walk(c->transform(), p, c, out, firstOnly);
        if (firstOnly && !out.empty()) break;
    }
    return out;
}

}  // namespace

// Creates the system on first use and tries to join the renderer at once; if there is no render
// system yet, FrameUpdate tries again.
EventSystem* EventSystem::current() {
    App* app = App::current();
    if (!app) return nullptr;
    if (auto* es = app->GetSystem<EventSystem>()) return es;
    EventSystem* es = app->AddSystem(std::make_unique<EventSystem>());
    es->AttachRenderer();
    return es;
}

// Called again on each FrameUpdate, so a render system that appears later is still picked up.
// drawnBy_ remembers the one already joined; without it another overlay would be added per frame
// and the UI drawn many times over.
void EventSystem::AttachRenderer() {
    // The host decides which render system (and backend) exists; the UI only joins it.
    App* app = App::current();
    RenderSystem* rs = app ? app->GetSystem<RenderSystem>() : nullptr;
    if (!rs || rs == drawnBy_) return;
    // The lambda captures nothing, so the overlay does not depend on this object.
    rs->AddOverlay([](DrawList& list) { UiRenderer::Draw(list); });
    drawnBy_ = rs;
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) {
    auto hits = Collect(screenPoint, true);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) { return Collect(screenPoint, false); }

// The stored answer is used for a hit found in this same frame at exactly this position. In other
// cases, including a recorded miss, a new raycast decides.
bool EventSystem::IsPointerOverGameObject() {
    Vector3 p = Input::mousePosition();
    if (EventSystem* es = current(); es && es->overUiFrame_ == Time::frameCount() &&
                                     es->overUiPosition_.x == p.x && es->overUiPosition_.y == p.y)
        return true;
    return Raycast({p.x, p.y}) != nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.get();
    // Selecting the current object again raises no events.
    if (old == go) return;
    // The new selection is stored before any handler runs, so handlers that ask for the current
    // selection see the new one, and a nested call starts from it.
    selected_ = go;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else meanwhile; the newest choice stands.
    if (go && selected_.get() == go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

// Treats the hit object and all its parents as hovered and sends events for the difference to the
// last frame. Moving from one button to another inside the same panel exits the first and enters
// the second, while the panel gets neither. A null hit exits the whole old chain.
void EventSystem::UpdateHover(GameObject* hit) {
    std::vector<Ref<GameObject>> now;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) now.push_back(t->gameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* g) {
        return std::any_of(v.begin(), v.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
    };
    std::vector<Ref<GameObject>> old = std::move(hovered_);
    // The member is replaced before the events go out, and both loops run over local lists. Exits
    // are sent before enters.
    hovered_ = now;
    for (auto& r : old)
        if (GameObject* g = r.get(); g && !contains(now, g))
            Execute<IPointerExitHandler>(g, [this](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    for (auto& r : now)
        if (GameObject* g = r.get(); g && !contains(old, g))
            Execute<IPointerEnterHandler>(g, [this](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Press(GameObject* hit) {
    // Move measures the drag distance from this point, so it must be stored before Move runs.
    data_.pressPosition = data_.position;
    data_.eligibleForClick = true;
    data_.dragging = false;
    pressed_ = true;

    // A press where no selectable is found gives null here, which clears the selection. Doing this
    // before the down event lets the old selection, such as a text field being edited, finish
    // first.
    GameObject* selectable = HandlerObject<ISelectHandler>(hit);
    SetSelectedGameObject(selectable);

    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(
        hit, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // An object that handles clicks but not pointer down still has to be remembered, or Release
    // would have nothing to click.
    if (!press) press = HandlerObject<IPointerClickHandler>(hit);
    data_.pointerPress = press;
    // Looked up separately from the press, so the two can differ: a press on a button inside a
    // draggable list keeps the button as pointerPress and the list as pointerDrag.
    data_.pointerDrag = HandlerObject<IDragHandler>(hit);
    if (GameObject* drag = data_.pointerDrag.get())
        Execute<IInitializePotentialDragHandler>(
            drag, [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move() {
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    // The distance is measured in a straight line and the limit itself counts: from (100, 100) to
    // (106, 108) is 10 pixels, which starts a drag at the default threshold.
    if (!data_.dragging && (data_.position - data_.pressPosition).magnitude() >= dragThreshold) {
        Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
        // The drag takes the press over: whatever was pressed is released without a click.
        if (GameObject* press = data_.pointerPress.get(); press != drag) {
            if (press)
                Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress = nullptr;
        }
    }
    // Also runs in the frame that began the drag, so the movement that crossed the threshold is
    // delivered. A pointer at rest sends no drag events.
    if (data_.dragging && data_.delta != Vector2{})
        Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(data_); });
}

// Sends pointer up, then click, then end drag. With allowClick false the press is ended but cannot
// click.
void EventSystem::Release(GameObject* hit, bool allowClick) {
    GameObject* press = data_.pointerPress.get();
    if (press) Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // The object now under the pointer must lead to the same click handler, so sliding off a
    // button before letting go gives it pointer up and no click.
    if (allowClick && press && data_.eligibleForClick && press == HandlerObject<IPointerClickHandler>(hit))
        Execute<IPointerClickHandler>(press, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging)
        if (GameObject* drag = data_.pointerDrag.get())
            Execute<IEndDragHandler>(drag, [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Cleared after the events, so that the handlers above can still read the press and drag
    // objects.
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
    pressed_ = false;
}

void EventSystem::FrameUpdate(float, float) {
    AttachRenderer();
    const InputFrame& in = Input::f();
    if (!enabled) {
        // Switching the system off during a press still sends pointer up and end drag, so widgets
        // are not left pressed.
        if (pressed_) Release(nullptr, false);
        return;
    }
    Vector2 pos = in.pointerPosition;
    // The first frame has no earlier position, so delta is zero instead of a jump from the origin.
    data_.delta = havePosition_ ? pos - data_.position : Vector2{};
    data_.position = pos;
    havePosition_ = true;

    Graphic* top = Raycast(pos);
    GameObject* hit = top ? top->gameObject() : nullptr;
    data_.pointerCurrentRaycast = hit;
    if (hit) {
        // Recorded before events are sent, so IsPointerOverGameObject keeps its answer even if a
        // handler hides the hit object.
        overUiFrame_ = Time::frameCount();
        overUiPosition_ = pos;
    }
    UpdateHover(hit);

    if (in.pointerDown) {
        // A second press arrived before the first one ended; the old one is closed without a click
        // so that its handlers get their release.
        if (pressed_) Release(hit, false);
        Press(hit);
    }
    // Runs before the release, so the last frame's movement can still turn the press into a drag.
    // A tap that goes down and up in one frame passes through Press, Move and Release here and can
    // still click.
    if (pressed_) Move();
    if (pressed_ && in.pointerUp) {
        Release(hit, true);
    } else if (pressed_ && !in.pointerHeld && !in.pointerDown) {
        Release(hit, false);  // the release was never seen (focus lost)
    }

    if (in.scrollDelta != 0 && hit) {
        // Set for this event and reset afterwards, so that other events do not carry an old scroll
        // amount.
        data_.scrollDelta = {0, in.scrollDelta};
        ExecuteHierarchy<IScrollHandler>(hit, [this](IScrollHandler& h) { h.OnScroll(data_); });
        data_.scrollDelta = {};
    }
}

}  // namespace engine
