#pragma once
#include <functional>
#include <string>
#include <vector>

namespace solver {

// Runs jobs on threads of this process, at most `jobs` at a time, and returns what each wrote.
// Each job makes its own session (one App per thread), so unlike ForkPool it cannot continue a
// simulation stepped by the caller: it replays from the start. A job that throws yields an empty
// string, as a crashed child of ForkPool does.
class ThreadPool {
public:
    explicit ThreadPool(int jobs) : jobs_(jobs < 1 ? 1 : jobs) {}
    std::vector<std::string> Run(int count, const std::function<std::string(int)>& job) const;

private:
    int jobs_;
};

}  // namespace solver
