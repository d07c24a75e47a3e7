/*
 * Gives the statistics fixed string keys, so that counting code and authored conditions can refer
 * to them by the same text. One key is left out of the list offered to authors.
 */
#pragma once
#include <string>
#include <vector>

namespace HyperCasual {

// The statistic names the game counts.
struct GameStats {
    static constexpr const char* play_level = "play_level";
    static constexpr const char* complete_level = "complete_level";
    static constexpr const char* complete_levels_max_stars = "complete_levels_max_stars";
    static constexpr const char* light_exploding_blocks = "light_exploding_blocks";
    static constexpr const char* light_yellow_blocks = "light_yellow_blocks";
    static constexpr const char* light_red_blocks = "light_red_blocks";
    static constexpr const char* die_on_spikes = "die_on_spikes";
    static constexpr const char* light_blocks = "light_blocks";
    // Counted, but not offered when authoring conditions.
    static constexpr const char* unlock_skin = "unlock_skin";

    // The choice list for authoring conditions.
    static std::vector<std::string> GetTypes() {
        // The list is written by hand and built anew on each call; a new constant is not offered
        // until it is added here too.
        return {play_level,
                complete_level,
                complete_levels_max_stars,
                light_exploding_blocks,
                light_yellow_blocks,
                light_red_blocks,
                die_on_spikes,
                light_blocks};
    }
};

// Block color indices as compile-time constants; index 1 has no name here.
struct GameStatsParams {
    static constexpr int yellowColorIndex = 0;
    static constexpr int redColorIndex = 2;
};

}  // namespace HyperCasual
