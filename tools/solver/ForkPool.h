#pragma once
#include <functional>
#include <string>
#include <vector>

namespace solver {

// Runs jobs in forked children, at most `jobs` at a time, and returns what each wrote. A child
// starts from an exact copy of the caller's memory, so a simulation stepped to some moment can
// be continued several ways without replaying it. A child that crashes yields an empty string.
class ForkPool {
public:
    explicit ForkPool(int jobs) : jobs_(jobs < 1 ? 1 : jobs) {}
    std::vector<std::string> Run(int count, const std::function<std::string(int)>& job) const;

private:
    int jobs_;
};

}  // namespace solver
