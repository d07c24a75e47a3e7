/*
 * Turns the field tables into JSON input and output. Read and Write loop over a record's
 * declarations and visit each member pointer, and the member's C++ type picks the branch in
 * ReadValue or WriteValue at compile time. Nested records recurse: reading goes through the nested
 * record's own Read method, writing through Write again. The two type chains must stay in step,
 * since what one writes the other has to accept.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/Data/JsonFieldReader.h"
#include "game/Data/JsonFieldWriter.h"
#include "game/Game/LevelFields.h"

namespace Sparkwell::Game {

// Reads and writes a record by walking its field table (LevelFields.h). Records include this
// in their .cpp, where every record type is complete.
namespace FieldCodec {

template <class R>
void Read(Data::JsonFieldReader& r, R& record);
// Declared ahead because WriteValue calls it for nested records: argument lookup searches the
// records' own namespace, not FieldCodec, so the later definition alone would not be found.
template <class R>
nlohmann::ordered_json Write(const R& record);

namespace detail {

template <class E, class R>
void ReadEnum(Data::JsonFieldReader& r, const FieldDecl<R>& f, E& out) {
    const nlohmann::json* v = r.Find(f.key);
    if (!v) return;
    int i = 0;
    std::string why;
    if (!Data::JsonFieldReader::ToInt(*v, i, why)) return r.Fail(r.PathOf(f.key), why);
    // The table's min and max are the valid values here, not just an editing range: a shape of 3,
    // with 0 to 2 declared, fails as "3 is not a ShapeType", and the record keeps its old value.
    if (i < f.min || i > f.max) return r.Fail(r.PathOf(f.key), std::to_string(i) + " is not a " + f.typeName);
    out = static_cast<E>(i);
}

template <class Record, class R>
void ReadRecords(Data::JsonFieldReader& r, const FieldDecl<R>& f, std::vector<Record>& out) {
    const nlohmann::json* v = r.Find(f.key);
    // Null counts as absent: a required list fails, another keeps what the record already holds.
    // An empty array passes both ways.
    if (!v || v->is_null()) {
        if (f.required) r.Fail(r.PathOf(f.key), "required key missing");
        return;
    }
    if (!v->is_array()) return r.Fail(r.PathOf(f.key), "expected an array");
    out.clear();
    out.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        // The index goes into the path, so a problem in the third block is reported under
        // blockData[2]. An item that gives no object ends the loop, with the earlier records left
        // in the list.
        auto item = r.ObjectAt((*v)[i], r.PathOf(f.key) + "[" + std::to_string(i) + "]");
        if (!item) return;
        Record rec;
        rec.Read(*item);
        out.push_back(std::move(rec));
    }
}

template <class R, class T>
void ReadValue(Data::JsonFieldReader& r, const FieldDecl<R>& f, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        r.Bool(f.key, out);
    } else if constexpr (std::is_same_v<T, int>) {
        r.Int(f.key, out);
    } else if constexpr (std::is_same_v<T, float>) {
        r.Float(f.key, out);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        r.String(f.key, out);
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        r.Vector2(f.key, out);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        r.Vector3(f.key, out);
    } else if constexpr (std::is_same_v<T, Data::Quaternion>) {
        r.Quaternion(f.key, out);
    } else if constexpr (std::is_same_v<T, std::vector<engine::Vector2>>) {
        r.Vector2List(f.key, out);
    } else if constexpr (std::is_enum_v<T>) {
        ReadEnum(r, f, out);
    } else if constexpr (std::is_same_v<T, SpikeSetup>) {
        // The required flag is tested here and in ReadRecords; the other branches do not pass it
        // on.
        if (!r.Has(f.key)) {
            if (f.required) r.Fail(r.PathOf(f.key), "required key missing");
            return;
        }
        if (auto sub = r.Object(f.key)) out.Read(*sub);
    } else {
        // What is left must be a vector of records. A new member type without a branch of its own
        // fails to compile here unless it is one.
        ReadRecords(r, f, out);
    }
}

template <class T>
nlohmann::ordered_json WriteValue(const T& v) {
    namespace W = Data::JsonFieldWriter;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int>) {
        return v;
    } else if constexpr (std::is_same_v<T, float>) {
        return W::Float(v);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return W::String(v);
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        return W::Vector2(v);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        return W::Vector3(v);
    } else if constexpr (std::is_same_v<T, Data::Quaternion>) {
        return W::Quaternion(v);
    } else if constexpr (std::is_same_v<T, std::vector<engine::Vector2>>) {
        return W::Vector2List(v);
    } else if constexpr (std::is_enum_v<T>) {
        // Stored as the plain number, which is what ReadEnum expects.
        return static_cast<int>(v);
    } else if constexpr (std::is_same_v<T, SpikeSetup>) {
        return Write(v);
    } else {
        // Made an array at once, because a default json value is null: an empty block list would
        // be written as null and then refused as a missing required key.
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        for (const auto& rec : v) a.push_back(Write(rec));
        return a;
    }
}

}  // namespace detail

template <class R>
void Read(Data::JsonFieldReader& r, R& record) {
    // The visitor is compiled for every alternative of the member variant, whichever record is
    // read, so even the spike table needs the block, wall and zone types complete.
    for (const FieldDecl<R>& f : FieldsOf<R>())
        std::visit([&](auto member) { detail::ReadValue(r, f, record.*member); }, f.member);
}

template <class R>
nlohmann::ordered_json Write(const R& record) {
    // The ordered object keeps insertion order, so keys come out in table order. Fields at their
    // default value are written too.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const FieldDecl<R>& f : FieldsOf<R>())
        std::visit([&](auto member) { j[f.key] = detail::WriteValue(record.*member); }, f.member);
    return j;
}

}  // namespace FieldCodec

}  // namespace Sparkwell::Game
