/*
 * Looks up keys in one JSON object, converts the values and writes an output only once its
 * conversion has succeeded. Problems go through Fail, where the mode decides between throwing and
 * recording. Nested readers inherit the mode and the problem list and extend the dotted path, so a
 * message names the full place of the bad value.
 */
#include "game/Data/JsonFieldReader.h"

#include <cmath>
#include <limits>

namespace Sparkwell::Data {

using nlohmann::json;

// The object is held by reference and the problem list by pointer, so both must outlive this
// reader and the nested ones made from it.
JsonFieldReader::JsonFieldReader(const json& object, std::string path, Mode mode,
                                 std::vector<std::string>* problems)
    : object_(object), path_(std::move(path)), mode_(mode), problems_(problems) {}

std::string JsonFieldReader::PathOf(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

// The pointer leads into the document itself. A key holding null is found, unlike in Has, so each
// reader decides what null means.
const json* JsonFieldReader::Find(const char* key) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

bool JsonFieldReader::Has(const char* key) const {
    const json* v = Find(key);
    return v && !v->is_null();
}

// In Strict mode this does not return. In Lenient mode it does, so callers must leave the field
// alone and return by themselves. Without a problem list, a lenient failure is dropped silently.
void JsonFieldReader::Fail(const std::string& path, const std::string& reason) {
    std::string text = path.empty() ? reason : path + ": " + reason;
    if (mode_ == Mode::Strict) throw JsonFieldError(text);
    if (problems_) problems_->push_back(std::move(text));
}

// Both widths are tested because 1e39 is finite as a double but does not fit a float. On failure
// out is untouched.
bool JsonFieldReader::ToFloat(const json& v, float& out, std::string& why) {
    if (!v.is_number()) {
        why = "expected a number";
        return false;
    }
    double d = v.get<double>();
    float f = static_cast<float>(d);
    // Non-finite values (or ones beyond a float) would poison the physics world.
    if (!std::isfinite(d) || !std::isfinite(f)) {
        why = "not a finite 32-bit number";
        return false;
    }
    out = f;
    return true;
}

bool JsonFieldReader::ToInt(const json& v, int& out, std::string& why) {
    if (v.is_number_integer()) {
        // Unsigned values are compared as unsigned first, since a value above the signed 64-bit
        // range would turn negative if fetched as int64_t. For example, 3000000000 is refused
        // here.
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
                why = "not a 32-bit integer";
                return false;
            }
            out = static_cast<int>(u);
            return true;
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            why = "not a 32-bit integer";
            return false;
        }
        out = static_cast<int>(i);
        return true;
    }
    // A number written with a fraction or exponent passes if it is whole and in range: 3.0 gives
    // 3, while 3.5 is refused.
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(d);
            return true;
        }
        why = "not a 32-bit integer";
        return false;
    }
    why = "expected an integer";
    return false;
}

// Shared path of the scalar readers: an absent key does nothing, and fn returns false with its
// reason in why to have the failure reported under the full path.
template <class Fn>
void JsonFieldReader::Read(const char* key, Fn&& fn) {
    const json* v = Find(key);
    if (!v) return;
    std::string why;
    if (!fn(*v, why)) Fail(PathOf(key), why);
}

void JsonFieldReader::Float(const char* key, float& out) {
    Read(key, [&](const json& v, std::string& why) { return ToFloat(v, out, why); });
}

void JsonFieldReader::Int(const char* key, int& out) {
    Read(key, [&](const json& v, std::string& why) { return ToInt(v, out, why); });
}

void JsonFieldReader::Bool(const char* key, bool& out) {
    Read(key, [&](const json& v, std::string& why) {
        if (!v.is_boolean()) {
            why = "expected true or false";
            return false;
        }
        out = v.get<bool>();
        return true;
    });
}

void JsonFieldReader::String(const char* key, std::optional<std::string>& out) {
    Read(key, [&](const json& v, std::string& why) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        if (!v.is_string()) {
            why = "expected a string";
            return false;
        }
        out = v.get<std::string>();
        return true;
    });
}

// Starting from the current text keeps it when the key is absent or bad; only an explicit null
// empties the optional and so yields an empty string.
void JsonFieldReader::String(const char* key, std::string& out) {
    std::optional<std::string> s = out;
    String(key, s);
    out = s.value_or(std::string());
}

// Components are gathered in a local array and copied at the end, so comps is written only on
// success. The array has four slots, so count must not exceed 4.
bool JsonFieldReader::ReadVector(const json& v, const std::string& path, float* comps,
                                 const char* const* names, int count) {
    if (!v.is_object()) {
        Fail(path, "expected an object");
        return false;
    }
    float read[4] = {0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        auto it = v.find(names[i]);
        if (it == v.end()) continue;  // a missing component is 0
        std::string why;
        if (!ToFloat(*it, read[i], why)) {
            Fail(path + "." + names[i], why);
            return false;
        }
    }
    for (int i = 0; i < count; ++i) comps[i] = read[i];
    return true;
}

void JsonFieldReader::Vector2(const char* key, engine::Vector2& out) {
    const json* v = Find(key);
    if (!v) return;
    static const char* const names[] = {"x", "y"};
    float c[2];
    if (ReadVector(*v, PathOf(key), c, names, 2)) out = {c[0], c[1]};
}

void JsonFieldReader::Vector3(const char* key, engine::Vector3& out) {
    const json* v = Find(key);
    if (!v) return;
    static const char* const names[] = {"x", "y", "z"};
    float c[3];
    if (ReadVector(*v, PathOf(key), c, names, 3)) out = {c[0], c[1], c[2]};
}

void JsonFieldReader::Quaternion(const char* key, Data::Quaternion& out) {
    const json* v = Find(key);
    if (!v) return;
    static const char* const names[] = {"x", "y", "z", "w"};
    float c[4];
    if (ReadVector(*v, PathOf(key), c, names, 4)) out = {c[0], c[1], c[2], c[3]};
}

// Missing components count as 0 here too, so a colour given without "a" gets an alpha of 0 instead
// of keeping its earlier one.
void JsonFieldReader::Color(const char* key, engine::Color& out) {
    const json* v = Find(key);
    if (!v) return;
    static const char* const names[] = {"r", "g", "b", "a"};
    float c[4];
    if (ReadVector(*v, PathOf(key), c, names, 4)) out = {c[0], c[1], c[2], c[3]};
}

// The new list replaces the old one only when every element is good. A bad "y" in the second
// element is reported as key[1].y and, in Lenient mode, leaves out as it was.
void JsonFieldReader::Vector2List(const char* key, std::vector<engine::Vector2>& out) {
    const json* v = Find(key);
    if (!v) return;
    if (v->is_null()) {
        out.clear();
        return;
    }
    if (!v->is_array()) return Fail(PathOf(key), "expected an array");
    static const char* const names[] = {"x", "y"};
    std::vector<engine::Vector2> list;
    list.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        float c[2];
        if (!ReadVector((*v)[i], PathOf(key) + "[" + std::to_string(i) + "]", c, names, 2)) return;
        list.push_back({c[0], c[1]});
    }
    out = std::move(list);
}

// An absent key gives nullopt without a report; a null value is reported, as it is not an object.
std::optional<JsonFieldReader> JsonFieldReader::Object(const char* key) {
    const json* v = Find(key);
    if (!v) return std::nullopt;
    return ObjectAt(*v, PathOf(key));
}

std::optional<JsonFieldReader> JsonFieldReader::ObjectAt(const json& value, const std::string& path) {
    if (!value.is_object()) {
        Fail(path, "expected an object");
        return std::nullopt;
    }
    // Passing on path, mode and list makes a nested failure act like one at the top: it throws in
    // Strict mode or joins the same list in Lenient mode.
    return JsonFieldReader(value, path, mode_, problems_);
}

}  // namespace Sparkwell::Data
