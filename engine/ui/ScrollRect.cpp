/*
 * Moves a content rectangle behind a view in response to drags, the wheel, inertia and a spring.
 * The pointer handlers place the content directly, while LateUpdate runs the motion that continues
 * without input, measures drag velocity and raises the change event. Range limits come from one
 * path: Bounds expresses content and view in the view's local space, and CalculateOffset turns
 * them into the correction that brings the content back in range. A drag depends on OnBeginDrag
 * having stored the starting points; OnDrag does nothing before that.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// How far content pulled `overStretching` past its end actually moves: less and less, never
// more than the view size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // For a 200 unit view pulled 100 past its end: 1 - 1 / 1.275 is about 0.216, so the content
    // moves about 43 units.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}
// A critically damped spring towards `target` taking about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Polynomial approximation of exp(-x), which stays between 0 and 1 for a positive step, so a
    // long frame cannot make the spring blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        velocity = 0;
    }
    return out;
}
float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

// Boxes the content's four transformed corners, so its own scale and rotation are accounted for.
// Without a view or content, contentBounds stays empty.
void ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    viewBounds = view ? view->rect() : Rect{};
    contentBounds = {};
    if (!view || !c) return;
    auto corners = c->worldCorners();
    const Matrix2D toView = view->worldToLocalMatrix();
    Vector2 lo = toView.MultiplyPoint(corners[0]), hi = lo;
    for (auto& w : corners) {
        Vector2 p = toView.MultiplyPoint(w);
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    Vector2 size = hi - lo, pos = lo + size * 0.5f;
    Vector2 excess = viewBounds.size() - size;
    Vector2 pv = c->pivot();
    for (int a = 0; a < 2; ++a)
        if (Axis(excess, a) > 0) {
            // Example: a view spanning -100 to 100 and content spanning 50 to 100 with pivot 1.
            // The excess is 150, so the centre moves from 75 to 75 - 150 * 0.5 = 0, and the
            // widened box matches the view exactly.
            Axis(pos, a) -= Axis(excess, a) * (Axis(pv, a) - 0.5f);
            Axis(size, a) = Axis(viewBounds.size(), a);
        }
    contentBounds = {pos.x - size.x * 0.5f, pos.y - size.y * 0.5f, size.x, size.y};
}

// Returns what must be added to the content position, after moving it by delta, to leave no gap at
// an end. With a view of -100 to 100 and content of -300 to 100, a delta of -30 puts the upper
// edge at 70, giving +30. Bounds makes the content at least view-sized, so both ends cannot show a
// gap at once.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb, vb;
    Bounds(cb, vb);
    Vector2 min = cb.min() + delta, max = cb.max() + delta;
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        float vmin = Axis(vb.min(), a), vmax = Axis(vb.max(), a);
        if (Axis(min, a) > vmin)
            Axis(offset, a) = vmin - Axis(min, a);
        else if (Axis(max, a) < vmax)
            Axis(offset, a) = vmax - Axis(max, a);
    }
    return offset;
}

Vector2 ScrollRect::OutOfBounds() const { return CalculateOffset({}); }

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // A disabled axis keeps its present position, whatever the caller computed for it.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

bool ScrollRect::LocalCursor(Vector2 screen, Vector2& out) const {
    RectTransform* view = viewRect();
    if (!view) return false;
    out = view->ScreenPointToLocal(screen);
    return true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect cb, vb;
    Bounds(cb, vb);
    // With nothing hidden the division below would be by zero, so the answer is just one end or
    // the other.
    if (cb.width <= vb.width || !content) return vb.xMin() > cb.xMin() ? 1.0f : 0.0f;
    return (vb.xMin() - cb.xMin()) / (cb.width - vb.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect cb, vb;
    Bounds(cb, vb);
    if (cb.height <= vb.height || !content) return vb.yMin() > cb.yMin() ? 1.0f : 0.0f;
    return (vb.yMin() - cb.yMin()) / (cb.height - vb.height);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(value)) return;
    Rect cb, vb;
    Bounds(cb, vb);
    float hidden = Axis(cb.size(), axis) - Axis(vb.size(), axis);
    // With 200 units hidden and the view starting at -100, a value of 0.25 puts the content's
    // lower edge at -150. Values outside 0 to 1 are not clamped here.
    float contentMin = Axis(vb.min(), axis) - value * hidden;
    Vector2 p = c->anchoredPosition();
    float next = Axis(p, axis) + contentMin - Axis(cb.min(), axis);
    if (std::fabs(next - Axis(p, axis)) > 0.001f) {
        Axis(p, axis) = next;
        c->SetAnchoredPosition(p);
        Axis(velocity_, axis) = 0;
    }
}

// Forgets the previous frame, so velocity is not measured across the disabled time and the first
// LateUpdate records the position without raising the event.
void ScrollRect::OnEnable() { hasPrev_ = notified_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    if (!LocalCursor(e.position, pointerStartLocal_)) return;
    contentStartPosition_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!dragging_ || !c || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!LocalCursor(e.position, local)) return;
    // Measured from the start of the drag rather than summed per event, so the content stays tied
    // to the pointer and rounding does not build up.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // Where the content would stand, and how far that is outside the range.
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    // First puts the content exactly on its end. Elastic movement then gives back a damped part of
    // the pull: an offset of -100 in a 200 unit view leaves it about 43 units past the end.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect cb, vb;
        Bounds(cb, vb);
        if (offset.x != 0) position.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    // Wheel away from the user shows what is above: the content moves down.
    Vector2 delta{e.scrollDelta.x, -e.scrollDelta.y};
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        // delta.y was negated above, so negating it again restores the wheel's sign: one notch
        // away from the user moves the content right, towards showing its left end.
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = -delta.y;
        delta.y = 0;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped cuts the step here; with Elastic a notch may overshoot, and LateUpdate springs
    // it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            bool outside = Axis(offset, a) != 0;
            if (movementType == MovementType::Elastic && outside && std::fabs(Axis(offset, a)) < 0.01f) {
                Axis(position, a) += Axis(offset, a);  // close enough: settle exactly on the end
                Axis(velocity_, a) = 0;
            } else if (movementType == MovementType::Elastic && outside) {
                float speed = Axis(velocity_, a);
                // The target is the current position plus the correction, which is the end of the
                // range itself.
                Axis(position, a) =
                    SmoothDamp(Axis(position, a), Axis(position, a) + Axis(offset, a), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                Axis(velocity_, a) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, half
                // a second keeps about 0.37 of the speed.
                Axis(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(Axis(velocity_, a)) < 1) Axis(velocity_, a) = 0;
                Axis(position, a) += Axis(velocity_, a) * dt;
            } else {
                Axis(velocity_, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        // Blends in the content's measured speed, a fifth of the way at dt = 0.02, so one jerky
        // frame does not decide the fling after release.
        Vector2 now = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, now, dt * 10);
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
    Vector2 n = normalizedPosition();
    // Compares normalized positions, so a change in content or view size can raise the event too.
    bool changed = notified_ && n != lastNotified_;
    lastNotified_ = n;
    notified_ = true;
    if (changed) {
        // Runs last and on a local copy, so no member is read after the listeners return.
        Event<Vector2> raise = onValueChanged;
        raise.Invoke(n);
    }
}

}  // namespace engine
