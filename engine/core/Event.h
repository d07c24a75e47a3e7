#pragma once
#include <functional>
#include <vector>

namespace engine {

// Multicast event. Created empty, so raising with no listener is safe. Subscribe returns a
// token for Unsubscribe; listeners may (un)subscribe while the event is being raised.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler h) {
        int id = nextId_++;
        slots_.push_back({id, std::move(h)});
        return id;
    }
    int operator+=(Handler h) { return Subscribe(std::move(h)); }
    void Unsubscribe(int id) {
        for (auto& s : slots_)
            if (s.id == id) s.id = 0;
        if (depth_ == 0) Compact();
    }
    void operator-=(int id) { Unsubscribe(id); }
    void Invoke(Args... args) {
        ++depth_;
        size_t n = slots_.size();  // listeners added while raising wait for the next raise
        for (size_t i = 0; i < n; ++i) {
            if (slots_[i].id == 0) continue;
            Handler h = slots_[i].fn;  // the slot may move if a listener subscribes
            h(args...);
        }
        if (--depth_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }
    void Clear() {
        for (auto& s : slots_) s.id = 0;
        if (depth_ == 0) slots_.clear();
    }
    int Count() const {
        int n = 0;
        for (auto& s : slots_) n += s.id != 0;
        return n;
    }

private:
    struct Slot {
        int id;
        Handler fn;
    };
    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
    }
    std::vector<Slot> slots_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
