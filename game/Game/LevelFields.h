#pragma once
#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "game/Data/Quaternion.h"
#include "game/Game/ReviveZoneMode.h"
#include "game/Game/ShapeType.h"
#include "game/Game/TutorialEffect.h"
#include "game/Game/TutorialImages.h"

namespace Sparkwell::Game {

struct BlockData;
struct GameLevelData;
struct ReviveZoneData;
struct SpikeSetup;
struct WallData;

// What a stored field holds; the reader, the writer and the editor's inspector each handle every kind.
enum class FieldType {
    Bool,
    Int,
    Float,
    Text,  // string or null
    Vector2,
    Vector3,
    Rotation,  // quaternion, edited as degrees about z
    Points,    // list of 2D vectors
    Enum,      // integer from a named list
    Spikes,    // nested SpikeSetup record
    Records,   // list of nested records
};

// One stored field of a record: its key (the field's name in the document), how a person reads it,
// where it lives in the record, and what it may hold. The tables below list every field of every
// record in stored order; the reader, the writer and the inspector walk them, so no field is read
// without being written and shown. Defaults are the record's own initialisers (DefaultOf).
template <class R>
struct FieldDecl {
    using Member =
        std::variant<bool R::*, int R::*, float R::*, std::optional<std::string> R::*, engine::Vector2 R::*,
                     engine::Vector3 R::*, Data::Quaternion R::*, std::vector<engine::Vector2> R::*,
                     ShapeType R::*, TutorialImages R::*, TutorialEffect R::*, ReviveZoneMode R::*,
                     SpikeSetup R::*, std::vector<BlockData> R::*, std::vector<WallData> R::*,
                     std::vector<ReviveZoneData> R::*>;

    const char* key;
    const char* label;
    Member member;
    const char* group = "";  // inspector section
    // Numbers: the range the editor offers (the reader takes any value within LevelLimits).
    // Points: the most points the field may hold (0: no limit here). Enums: the valid values.
    double min = 0, max = 0;
    // Enums: names of the values from min on, and the type's name for messages.
    std::array<const char*, 4> names{};
    const char* typeName = "";
    // Absent or null is malformed.
    bool required = false;
    const char* help = "";

    FieldType type() const;
};

template <class R>
FieldType FieldDecl<R>::type() const {
    constexpr FieldType kinds[] = {
        FieldType::Bool,    FieldType::Int,     FieldType::Float,    FieldType::Text,
        FieldType::Vector2, FieldType::Vector3, FieldType::Rotation, FieldType::Points,
        FieldType::Enum,    FieldType::Enum,    FieldType::Enum,     FieldType::Enum,
        FieldType::Spikes,  FieldType::Records, FieldType::Records,  FieldType::Records};
    return kinds[member.index()];
}

// The field tables, in stored order.
template <class R>
const std::vector<FieldDecl<R>>& FieldsOf();
template <>
const std::vector<FieldDecl<GameLevelData>>& FieldsOf<GameLevelData>();
template <>
const std::vector<FieldDecl<BlockData>>& FieldsOf<BlockData>();
template <>
const std::vector<FieldDecl<SpikeSetup>>& FieldsOf<SpikeSetup>();
template <>
const std::vector<FieldDecl<WallData>>& FieldsOf<WallData>();
template <>
const std::vector<FieldDecl<ReviveZoneData>>& FieldsOf<ReviveZoneData>();

// The declaration of `key` in R's table, or null.
template <class R>
const FieldDecl<R>* FindField(const char* key) {
    for (const auto& f : FieldsOf<R>())
        if (std::string_view(f.key) == key) return &f;
    return nullptr;
}

}  // namespace Sparkwell::Game
