#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/Data/Quaternion.h"

namespace Sparkwell::Data {

// A field that could not be read, with the dotted path of its key ("blockData[2].topSpikes").
class JsonFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the fields of one JSON object into a record by key. An absent key leaves the field as
// it is (the record's default), unknown keys are never looked at. A bad value either throws
// JsonFieldError (Strict: documents that must be whole) or is noted and skipped (Lenient:
// documents where every good value is worth keeping).
class JsonFieldReader {
public:
    enum class Mode { Strict, Lenient };

    JsonFieldReader(const nlohmann::json& object, std::string path, Mode mode,
                    std::vector<std::string>* problems = nullptr);

    const std::string& path() const { return path_; }
    std::string PathOf(const std::string& key) const;
    // The value under key, or nullptr when the key is absent.
    const nlohmann::json* Find(const char* key) const;
    // Present and not null.
    bool Has(const char* key) const;

    void Float(const char* key, float& out);
    void Int(const char* key, int& out);
    void Bool(const char* key, bool& out);
    void String(const char* key, std::optional<std::string>& out);
    void String(const char* key, std::string& out);
    void Vector2(const char* key, engine::Vector2& out);
    void Vector3(const char* key, engine::Vector3& out);
    void Quaternion(const char* key, Data::Quaternion& out);
    void Color(const char* key, engine::Color& out);
    // A list of 2D vectors; null reads as an empty list.
    void Vector2List(const char* key, std::vector<engine::Vector2>& out);
    // An integer that must satisfy isValid (an enumeration); typeName names it in the message.
    template <class E>
    void Enum(const char* key, E& out, bool (*isValid)(int), const char* typeName) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        int i = 0;
        std::string why;
        if (!ToInt(*v, i, why)) return Fail(PathOf(key), why);
        if (!isValid(i)) return Fail(PathOf(key), std::to_string(i) + " is not a " + typeName);
        out = static_cast<E>(i);
    }

    // A nested object reader; nullopt (after reporting) when the value is not an object.
    std::optional<JsonFieldReader> Object(const char* key);
    std::optional<JsonFieldReader> ObjectAt(const nlohmann::json& value, const std::string& path);

    // Reports a problem at path: throws in Strict mode, records it in Lenient mode.
    void Fail(const std::string& path, const std::string& reason);

    // Conversions shared with readers of whole values; false with the reason on a bad value.
    static bool ToFloat(const nlohmann::json& v, float& out, std::string& why);
    static bool ToInt(const nlohmann::json& v, int& out, std::string& why);

private:
    template <class Fn>
    void Read(const char* key, Fn&& fn);
    bool ReadVector(const nlohmann::json& v, const std::string& path, float* comps, const char* const* names,
                    int count);

    const nlohmann::json& object_;
    std::string path_;
    Mode mode_;
    std::vector<std::string>* problems_;
};

}  // namespace Sparkwell::Data
