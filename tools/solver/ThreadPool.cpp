/*
 * Hands numbered jobs to threads that share one counter and puts each result in the slot of its
 * number.
 */
#include "tools/solver/ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace solver {

std::vector<std::string> ThreadPool::Run(int count, const std::function<std::string(int)>& job) const {
    std::vector<std::string> results(static_cast<size_t>(std::max(count, 0)));
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic increment gives each index to one thread, so no two write the same slot.
        for (int i = next++; i < count; i = next++) {
            // An exception leaving a thread would end the whole process.
            try {
                results[static_cast<size_t>(i)] = job(i);
            } catch (...) {
                results[static_cast<size_t>(i)].clear();
            }
        }
    };
    const int threads = std::min(jobs_, count);
    if (threads <= 1) {
        work();
        return results;
    }
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    return results;
}

}  // namespace solver
