/*
 * Names the one music track and lists the music ids, built once on first use.
 */
#pragma once
#include <string>
#include <vector>

namespace Sparkwell::Sound {

struct MusicNames {
    static constexpr const char* BGMusic = "BGMusic";

    static const std::vector<std::string>& allIds() {
        static const std::vector<std::string> ids = {"", BGMusic};
        return ids;
    }
};

}  // namespace Sparkwell::Sound
