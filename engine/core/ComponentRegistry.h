#pragma once
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The scene's per-type lists of components, so finding every Camera or Renderer walks those and
// nothing else. A list is made the first time its type is asked for (one scan of the scene) and then
// kept as components come and go. Lists keep scene order: objects in creation order, then each
// object's components in the order they were added, which is the order a full scan would give.
class ComponentRegistry {
public:
    using Matcher = bool (*)(const Component*);
    template <class T>
    static bool Matches(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }

    struct Entry {
        uint64_t objectSerial;
        uint64_t componentSerial;
        Component* component;
        uint32_t slot, generation;
        // False once the component is freed; its pointer must not be read then.
        bool alive() const;
    };
    // Every component castable to T in scene order; freed ones stay (not alive) until the next compaction.
    template <class T>
    const std::vector<Entry>& Of(const std::vector<std::unique_ptr<GameObject>>& objects) {
        const size_t slot = SlotOf<T>();
        if (slot < bySlot_.size() && bySlot_[slot]) return bySlot_[slot]->items;
        return ListFor(slot, &Matches<T>, objects);
    }

    void Add(Component* c);
    void Remove(Component* c);
    void Clear();
    // Bumped whenever a list of type T's registry gains or loses a component (see Of).
    template <class T>
    uint64_t Version() const {
        const size_t slot = SlotOf<T>();
        return slot < bySlot_.size() && bySlot_[slot] ? bySlot_[slot]->version : 0;
    }
    // Work done keeping the lists (entries inserted, moved or dropped): it grows in proportion to the
    // components added and removed.
    uint64_t operations() const { return operations_; }

private:
    struct List {
        Matcher matches = nullptr;
        size_t slot = 0;
        std::vector<Entry> items;
        size_t holes = 0;
        uint64_t version = 1;
    };
    // A small number per queried type, so finding a type's list is an index, not a hash of its name.
    static size_t NextSlot();
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }
    const std::vector<Entry>& ListFor(size_t slot, Matcher matches,
                                      const std::vector<std::unique_ptr<GameObject>>& objects);
    // The lists a component of this dynamic type belongs to.
    const std::vector<List*>& ListsOf(const Component* c);
    // Whether components of c's dynamic type belong to the list in `slot`: asked once per type.
    static bool MatchesSlot(const Component* c, size_t slot, Matcher matches);
    static Entry EntryOf(Component* c);
    static bool Before(const Entry& a, const Entry& b);

    std::vector<std::unique_ptr<List>> lists_;
    std::vector<List*> bySlot_;
    std::unordered_map<const std::type_info*, std::vector<List*>> byDynamicType_;
    uint64_t operations_ = 0;
};

}  // namespace engine
