#pragma once
#include <string>

namespace Sparkwell::Data {

// Where the settings export is written and read by the authoring tools.
class GameSettingsBase {
public:
    std::string filePath = "Assets/_Game/Resources/GameSettings.txt";
};

}  // namespace Sparkwell::Data
