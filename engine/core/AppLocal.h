#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// Values that belong to one App: one slot per AppLocal variable, made on first use.
class AppLocalStore {
public:
    AppLocalStore() = default;
    AppLocalStore(const AppLocalStore&) = delete;
    AppLocalStore& operator=(const AppLocalStore&) = delete;
    ~AppLocalStore() { Clear(); }
    // Frees the values, the last made first (a later value may refer to an earlier one); carried
    // ones go back to `home`, the thread's store, instead.
    void Clear(AppLocalStore* home = nullptr) {
        while (!order_.empty()) {
            const size_t i = order_.back();
            order_.pop_back();
            Slot& s = slots_[i];
            if (!s.value) continue;
            void* p = s.value;
            s.value = nullptr;
            if (s.carried && home) {
                s.carried = false;
                home->Return(i, p, s.free);
            } else {
                s.free(p);
            }
        }
    }

    template <class T, class Make>
    T& Get(size_t slot, Make&& make) {
        if (Slot* s = Existing(slot)) return *static_cast<T*>(s->value);
        void* made = make();
        return *static_cast<T*>(Put(slot, made, &Free<T>, false));
    }
    // The thread's value when `home` has it to give, else a new one that goes to `home` when this
    // store is cleared; when another store holds it, a new one of this store's own.
    template <class T, class Make>
    T& Carry(size_t slot, AppLocalStore& home, Make&& make) {
        if (Slot* s = Existing(slot)) return *static_cast<T*>(s->value);
        if (slot >= home.slots_.size()) home.slots_.resize(slot + 1);
        Slot& h = home.slots_[slot];
        if (h.lent) return *static_cast<T*>(Put(slot, make(), &Free<T>, false));
        void* value = h.value ? h.value : make();
        h.value = nullptr;
        h.lent = true;
        return *static_cast<T*>(Put(slot, value, &Free<T>, true));
    }

private:
    struct Slot {
        void* value = nullptr;
        void (*free)(void*) = nullptr;
        bool carried = false;  // taken from the thread's store, goes back there
        bool lent = false;     // (thread's store) held by an App's store
    };
    template <class T>
    static void Free(void* p) {
        delete static_cast<T*>(p);
    }
    Slot* Existing(size_t slot) {
        return slot < slots_.size() && slots_[slot].value ? &slots_[slot] : nullptr;
    }
    void* Put(size_t slot, void* value, void (*free)(void*), bool carried) {
        if (slot >= slots_.size()) slots_.resize(slot + 1);
        Slot& s = slots_[slot];
        s.value = value;
        s.free = free;
        s.carried = carried;
        order_.push_back(slot);
        return value;
    }
    void Return(size_t slot, void* value, void (*free)(void*)) {
        Slot& h = slots_[slot];
        h.lent = false;
        if (h.value) {
            free(value);
            return;
        }
        Put(slot, value, free, false);
    }
    std::vector<Slot> slots_;
    std::vector<size_t> order_;
};

namespace detail {
size_t NextAppLocalSlot();
// The store of the App running on this thread (see App::current), else this thread's own store
// for code that runs with no App (tests of single components, start-up before the App exists).
AppLocalStore& CurrentAppLocals();
// This thread's store for code that runs with no App.
AppLocalStore& DetachedAppLocals();
}  // namespace detail

// How an App's value starts. Initial: from the variable's initial value. Carried: the value the
// thread set up with no App runs (a host's set-up before it makes its App, the progress of an
// earlier App) passes to the first App that uses it and back to the thread when that App ends,
// so it carries across Apps made one after another as it does across runs of the game; an App
// that finds it held by another live App starts from the initial value.
enum class AppLocalStart { Initial, Carried };

// A variable with one value per App, reached through the App running the current frame: what a
// static member or global was before each App got its own engine and game state. Reads and
// writes go to App::current()'s value, or to the thread's own when no App runs.
//
// Use it as the value: `flag = true`, `if (flag)`, `count += 2`, `ptr->Call()`; `value()` gives
// the reference itself. On the thread of its App only, as the App.
template <class T>
class AppLocal {
public:
    AppLocal() : slot_(detail::NextAppLocalSlot()) {}
    explicit AppLocal(T initial, AppLocalStart start = AppLocalStart::Initial)
        : slot_(detail::NextAppLocalSlot()), initial_(std::move(initial)), start_(start) {}
    AppLocal(const AppLocal&) = delete;
    AppLocal& operator=(const AppLocal&) = delete;

    T& value() const { return In(detail::CurrentAppLocals()); }
    // The value in a given store (an App's or a thread's).
    T& In(AppLocalStore& store) const {
        AppLocalStore& home = detail::DetachedAppLocals();
        if (start_ == AppLocalStart::Carried && &store != &home)
            return store.template Carry<T>(slot_, home, [&]() -> void* { return Make(); });
        return store.template Get<T>(slot_, [&]() -> void* { return Make(); });
    }

    operator T&() const { return value(); }
    template <class U>
    AppLocal& operator=(U&& v) {
        value() = std::forward<U>(v);
        return *this;
    }
    auto operator->() const {
        if constexpr (std::is_pointer_v<T>)
            return value();
        else if constexpr (requires(T & t) { t.operator->(); })
            return value().operator->();
        else
            return &value();
    }
    decltype(auto) operator*() const { return *value(); }
    // The common members of handles and strings, so that `slot.get()` reads as it did.
    decltype(auto) get() const requires requires(T& t) { t.get(); }
    { return value().get(); }
    void reset() const requires requires(T& t) { t.reset(); }
    { value().reset(); }
    void clear() const requires requires(T& t) { t.clear(); }
    { value().clear(); }
    bool empty() const requires requires(T& t) { t.empty(); }
    { return value().empty(); }
    const char* c_str() const requires requires(T& t) { t.c_str(); }
    { return value().c_str(); }
    template <class... A>
    decltype(auto) operator()(A&&... args) const {
        return value()(std::forward<A>(args)...);
    }
    explicit operator bool() const requires std::is_class_v<T> && requires(const T& t) {
        static_cast<bool>(t);
    }
    { return static_cast<bool>(value()); }
    template <class U>
    AppLocal& operator+=(const U& v) {
        value() += v;
        return *this;
    }
    template <class U>
    AppLocal& operator-=(const U& v) {
        value() -= v;
        return *this;
    }
    T& operator++() { return ++value(); }
    T operator++(int) { return value()++; }
    T& operator--() { return --value(); }
    T operator--(int) { return value()--; }

private:
    void* Make() const {
        if constexpr (std::is_copy_constructible_v<T>)
            return new T(initial_);
        else
            return new T();
    }
    size_t slot_;
    T initial_{};
    AppLocalStart start_ = AppLocalStart::Initial;
};

template <class T>
inline constexpr bool kIsAppLocal = false;
template <class T>
inline constexpr bool kIsAppLocal<AppLocal<T>> = true;

// Templates (string comparison and concatenation) do not look through the conversion.
template <class T, class U>
requires(!kIsAppLocal<U>) auto operator==(const AppLocal<T>& a, const U& b) -> decltype(a.value() == b) {
    return a.value() == b;
}
template <class T, class U>
requires(!kIsAppLocal<U>) auto operator+(const AppLocal<T>& a, const U& b) -> decltype(a.value() + b) {
    return a.value() + b;
}
template <class T, class U>
requires(!kIsAppLocal<U>) auto operator+(const U& a, const AppLocal<T>& b) -> decltype(a + b.value()) {
    return a + b.value();
}

// An event with one listener list per App (a game-wide event: a listener of one App never hears
// another App's raise).
template <class... Args>
class AppLocal<Event<Args...>> {
public:
    using Handler = typename Event<Args...>::Handler;
    AppLocal() : slot_(detail::NextAppLocalSlot()) {}
    AppLocal(const AppLocal&) = delete;
    AppLocal& operator=(const AppLocal&) = delete;

    Event<Args...>& value() const {
        return detail::CurrentAppLocals().template Get<Event<Args...>>(
            slot_, []() -> void* { return new Event<Args...>(); });
    }
    operator Event<Args...>&() const { return value(); }
    int Subscribe(Handler h) const { return value().Subscribe(std::move(h)); }
    int operator+=(Handler h) const { return value().Subscribe(std::move(h)); }
    void Unsubscribe(int id) const { value().Unsubscribe(id); }
    void operator-=(int id) const { value().Unsubscribe(id); }
    void Invoke(Args... args) const { value().Invoke(args...); }
    void operator()(Args... args) const { value().Invoke(args...); }
    void Clear() const { value().Clear(); }
    int Count() const { return value().Count(); }

private:
    size_t slot_;
};

}  // namespace engine
