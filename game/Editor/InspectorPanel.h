#pragma once
#include <string>

#include "game/Game/GameLevelData.h"

namespace Sparkwell::Editor {

// Draws the inspector rows of a record (Inspector::Rows) as ImGui widgets, grouped by the tables'
// sections. Returns true when a widget changed a field; `record` then holds the change and
// `field` the key changed. `why` gets the reader's reason for a refused value.
struct InspectorPanel {
    static bool Draw(Game::GameLevelData& record, std::string& field, std::string& why);
    static bool Draw(Game::BlockData& record, std::string& field, std::string& why);
    static bool Draw(Game::WallData& record, std::string& field, std::string& why);
    static bool Draw(Game::ReviveZoneData& record, std::string& field, std::string& why);
    // True while the widget last changed is still held (a drag in progress).
    static bool Editing();
};

}  // namespace Sparkwell::Editor
