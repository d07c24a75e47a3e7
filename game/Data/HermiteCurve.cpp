/*
 * Evaluates a keyed curve and converts it to and from JSON. Evaluate relies on keys being in time
 * order, which Read enforces for loaded curves; code that fills keys directly must keep that order
 * itself.
 */
#include "game/Data/HermiteCurve.h"

#include "game/Data/JsonFieldReader.h"
#include "game/Data/JsonFieldWriter.h"

namespace Sparkwell::Data {

HermiteCurve HermiteCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return HermiteCurve{{{t0, v0, 0, 0}, {t1, v1, 0, 0}}};
}

float HermiteCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The checks above put t strictly between the first and last times, so the search stops at the
    // first key not earlier than t.
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the 0..1 range of s. With
    // EaseInOut(0, 10, 2, 20) and t = 0.5, s is 0.25, h00 is 0.84375 and h01 is 0.15625, giving
    // 11.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void HermiteCurve::Read(JsonFieldReader& r) {
    const nlohmann::json* list = r.Find("keys");
    if (!list) return;
    if (!list->is_array()) return r.Fail(r.PathOf("keys"), "expected an array");
    std::vector<Keyframe> read;
    for (size_t i = 0; i < list->size(); ++i) {
        auto key = r.ObjectAt((*list)[i], r.PathOf("keys") + "[" + std::to_string(i) + "]");
        if (!key) return;
        Keyframe k;
        key->Float("time", k.time);
        key->Float("value", k.value);
        key->Float("inTangent", k.inTangent);
        key->Float("outTangent", k.outTangent);
        // Equal times are accepted; only a step backwards is refused.
        if (!read.empty() && k.time < read.back().time) return r.Fail(key->path(), "keys out of time order");
        read.push_back(k);
    }
    // Reached only when the whole list was accepted; an early return leaves the old keys in place.
    keys = std::move(read);
}

nlohmann::ordered_json HermiteCurve::ToJson() const {
    namespace W = JsonFieldWriter;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Keyframe& k : keys)
        list.push_back({{"time", W::Float(k.time)},
                        {"value", W::Float(k.value)},
                        {"inTangent", W::Float(k.inTangent)},
                        {"outTangent", W::Float(k.outTangent)}});
    return {{"keys", std::move(list)}};
}

}  // namespace Sparkwell::Data
