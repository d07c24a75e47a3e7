#pragma once
#include <mutex>
#include <thread>

namespace engine {

// A registry (of builders: templates, scenes) that every App of the process reads alike, safe for
// Apps on other threads: the first thread to use it owns the process's value; any other thread
// starts from a copy of it taken at its first use and keeps its own changes. One instance per T.
template <class T>
class ThreadSeeded {
public:
    // The calling thread's value, to read.
    T& Read() { return Value(Mine()); }
    // Changes the calling thread's value (the first thread's under the lock copies take).
    template <class F>
    void Write(F&& change) {
        Local& local = Mine();
        if (!local.isFirst) {
            change(local.copy);
            return;
        }
        std::lock_guard<std::mutex> guard(lock_);
        change(first_);
    }

private:
    struct Local {
        bool ready = false, isFirst = false;
        T copy;
    };
    Local& Mine() {
        thread_local Local local;
        if (!local.ready) {
            std::lock_guard<std::mutex> guard(lock_);
            if (owner_ == std::thread::id{}) owner_ = std::this_thread::get_id();
            local.isFirst = owner_ == std::this_thread::get_id();
            if (!local.isFirst) local.copy = first_;
            local.ready = true;
        }
        return local;
    }
    T& Value(Local& local) { return local.isFirst ? first_ : local.copy; }
    std::mutex lock_;
    std::thread::id owner_;
    T first_;
};

}  // namespace engine
