/*
 * Keeps keyframes sorted by time, one per time, and interpolates between the two neighbours of a
 * requested time. The constructor feeds its list through AddKey, so the list may come in any order
 * and a later duplicate wins.
 */
#include "engine/render/LinearCurve.h"

#include <algorithm>

namespace engine {

LinearCurve::LinearCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k.time, k.value);
}

void LinearCurve::AddKey(float time, float value) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time)
        it->value = value;
    else
        keys_.insert(it, {time, value});
}

float LinearCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key later than time, and the one before it, enclose the segment. Keys (0, 10) and
    // (2, 20) at time 0.5 give 10 + 10 * 0.25 = 12.5.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    return span > 0 ? a.value + (b.value - a.value) * ((time - a.time) / span) : b.value;
}

}  // namespace engine
