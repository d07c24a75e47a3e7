#pragma once
#include <nlohmann/json.hpp>
#include <vector>

namespace Sparkwell::Data {

class JsonFieldReader;

// A curve through keys with in and out slopes, evaluated piecewise by cubic Hermite
// interpolation; before the first key and after the last it holds their values.
struct HermiteCurve {
    struct Keyframe {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
        bool operator==(const Keyframe& o) const {
            return time == o.time && value == o.value && inTangent == o.inTangent &&
                   outTangent == o.outTangent;
        }
    };

    std::vector<Keyframe> keys;  // in increasing time

    // From (t0, v0) to (t1, v1) with flat ends; on 0..1 it is 3t² − 2t³.
    static HermiteCurve EaseInOut(float t0, float v0, float t1, float v1);
    float Evaluate(float t) const;
    bool operator==(const HermiteCurve& o) const { return keys == o.keys; }

    // Stored as {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}.
    void Read(JsonFieldReader& r);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace Sparkwell::Data
