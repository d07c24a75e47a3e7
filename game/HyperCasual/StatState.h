#pragma once
#include <algorithm>
#include <string>

namespace HyperCasual {

// One statistic in its three scopes. Totals and bests persist; run and row values live in memory.
struct StatState {
    std::string id;
    int valueInRun = 0;
    int valueInRow = 0;
    int valueTotal = 0;
    int maxInRun = 0;
    int maxInRow = 0;

    int MaxInRun() const { return std::max(valueInRun, maxInRun); }
    int MaxInRow() const { return std::max(valueInRow, maxInRow); }
    std::string ToString() const {
        return "[Stat=" + id + " : InRun=" + std::to_string(valueInRun) +
               " InRow=" + std::to_string(valueInRow) + " Total=" + std::to_string(valueTotal) + " ]";
    }
};

}  // namespace HyperCasual
