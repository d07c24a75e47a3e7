#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/Game/GameLevelData.h"
#include "game/Game/LevelFieldCodec.h"
#include "game/Game/LevelFields.h"

namespace Sparkwell::Editor {

// The inspector's rows for a record, straight from its field table: every stored field is a row,
// shown with its current value as the writer stores it and changed through the reader, so what
// the inspector edits is exactly what the file holds.
namespace Inspector {

template <class R>
struct Row {
    const Game::FieldDecl<R>* decl;
    nlohmann::ordered_json value;
    bool isDefault;
};

template <class R>
std::vector<Row<R>> Rows(const R& record) {
    static const R defaults{};
    std::vector<Row<R>> rows;
    for (const auto& f : Game::FieldsOf<R>()) {
        std::visit(
            [&](auto member) {
                auto v = Game::FieldCodec::detail::WriteValue(record.*member);
                bool same = v == Game::FieldCodec::detail::WriteValue(defaults.*member);
                rows.push_back({&f, std::move(v), same});
            },
            f.member);
    }
    return rows;
}

// Stores `value` (as it would stand in the file) into the field; false with the reader's reason
// when the value cannot be read, leaving the record as it was.
template <class R>
bool SetField(R& record, const Game::FieldDecl<R>& f, const nlohmann::json& value, std::string& why) {
    nlohmann::json holder = nlohmann::json::object();
    holder[f.key] = value;
    R changed = record;
    try {
        Data::JsonFieldReader r(holder, "", Data::JsonFieldReader::Mode::Strict);
        std::visit([&](auto member) { Game::FieldCodec::detail::ReadValue(r, f, changed.*member); },
                   f.member);
    } catch (const Data::JsonFieldError& e) {
        why = e.what();
        return false;
    }
    record = std::move(changed);
    return true;
}

}  // namespace Inspector

}  // namespace Sparkwell::Editor
