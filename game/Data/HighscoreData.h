#pragma once

namespace Sparkwell::Data {

// Best result of one level.
struct HighscoreData {
    int score = 0;
    int stars = 0;
};

}  // namespace Sparkwell::Data
