#pragma once
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Sparkwell::Sound {

// Names of the effect clips chosen by name in templates; each value is the constant's own name.
struct SoundNames {
    static constexpr const char* G3 = "G3";
    static constexpr const char* A3 = "A3";
    static constexpr const char* B3 = "B3";
    static constexpr const char* C4 = "C4";
    static constexpr const char* D4 = "D4";
    static constexpr const char* E4 = "E4";
    static constexpr const char* F4 = "F4";
    static constexpr const char* G4 = "G4";
    static constexpr const char* A4 = "A4";
    static constexpr const char* B4 = "B4";
    static constexpr const char* C5 = "C5";
    static constexpr const char* D5 = "D5";
    static constexpr const char* E5 = "E5";
    static constexpr const char* G5 = "G5";
    static constexpr const char* PopupOpen = "PopupOpen";
    static constexpr const char* PopupClose = "PopupClose";

    // The light-up notes (G3 ... G5, case ignored): they play in the notes' own mix group.
    static bool IsNote(const std::string& name) {
        const auto& ids = allIds();
        for (size_t i = 1; i + 2 < ids.size(); ++i)
            if (ids[i].size() == name.size() &&
                std::equal(name.begin(), name.end(), ids[i].begin(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) ==
                           std::tolower(static_cast<unsigned char>(b));
                }))
                return true;
        return false;
    }

    // The choices offered when a clip is picked: "none" first.
    static const std::vector<std::string>& allIds() {
        static const std::vector<std::string> ids = {"", G3, A3, B3, C4, D4, E4,        F4,        G4,
                                                     A4, B4, C5, D5, E5, G5, PopupOpen, PopupClose};
        return ids;
    }
};

}  // namespace Sparkwell::Sound
