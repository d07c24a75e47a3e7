/*
 * Spells the test states as they are saved in preferences, so renaming one makes stored states
 * unrecognised.
 */
#pragma once

namespace HyperCasual {

struct ABTestState {
    static constexpr const char* Pending = "Pending";
    static constexpr const char* Included = "Included";
    static constexpr const char* Excluded = "Excluded";
};

}  // namespace HyperCasual
