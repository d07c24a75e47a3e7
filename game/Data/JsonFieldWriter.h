#pragma once
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FloatText.h"
#include "engine/core/Math.h"
#include "game/Data/Quaternion.h"

namespace Sparkwell::Data::JsonFieldWriter {

using ordered_json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as the same float, so 0.1f is written 0.1
// rather than 0.10000000149011612. Non-finite values become null, which no reader accepts.
inline ordered_json Float(float f) {
    if (!std::isfinite(f)) return nullptr;
    return std::strtod(engine::FloatText::Shortest(f).c_str(), nullptr);
}

inline ordered_json String(const std::optional<std::string>& s) {
    if (!s) return nullptr;
    return *s;
}

inline ordered_json Vector2(engine::Vector2 v) { return {{"x", Float(v.x)}, {"y", Float(v.y)}}; }

inline ordered_json Vector3(engine::Vector3 v) {
    return {{"x", Float(v.x)}, {"y", Float(v.y)}, {"z", Float(v.z)}};
}

inline ordered_json Quaternion(const Data::Quaternion& q) {
    return {{"x", Float(q.x)}, {"y", Float(q.y)}, {"z", Float(q.z)}, {"w", Float(q.w)}};
}

inline ordered_json Color(const engine::Color& c) {
    return {{"r", Float(c.r)}, {"g", Float(c.g)}, {"b", Float(c.b)}, {"a", Float(c.a)}};
}

inline ordered_json Vector2List(const std::vector<engine::Vector2>& list) {
    ordered_json a = ordered_json::array();
    for (const auto& v : list) a.push_back(Vector2(v));
    return a;
}

}  // namespace Sparkwell::Data::JsonFieldWriter
