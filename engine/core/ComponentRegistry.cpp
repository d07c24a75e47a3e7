#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"

namespace engine {

bool ComponentRegistry::Entry::alive() const { return Object::IsAlive(slot, generation); }

ComponentRegistry::Entry ComponentRegistry::EntryOf(Component* c) {
    return {c->objectSerial_, c->componentSerial_, c, c->handleIndex(), c->handleGeneration()};
}

bool ComponentRegistry::Before(const Entry& a, const Entry& b) {
    if (a.objectSerial != b.objectSerial) return a.objectSerial < b.objectSerial;
    return a.componentSerial < b.componentSerial;
}

size_t ComponentRegistry::NextSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

bool ComponentRegistry::MatchesSlot(const Component* c, size_t slot, Matcher matches) {
    // A failed dynamic_cast compares type names on the way up: a scene of thousands of components
    // built or searched for a new type would pay that for each. The answer depends on the two types
    // only. Per thread, so scenes on other threads need no lock.
    thread_local std::unordered_map<const std::type_info*, std::vector<uint8_t>> answers;
    std::vector<uint8_t>& known = answers[&typeid(*c)];
    if (slot >= known.size()) known.resize(slot + 1, 0);
    if (!known[slot]) known[slot] = matches(c) ? 2 : 1;
    return known[slot] == 2;
}

const std::vector<ComponentRegistry::Entry>& ComponentRegistry::ListFor(
    size_t slot, Matcher matches, const std::vector<std::unique_ptr<GameObject>>& objects) {
    if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
    lists_.push_back(std::make_unique<List>());
    List& list = *lists_.back();
    bySlot_[slot] = &list;
    list.matches = matches;
    list.slot = slot;
    // Neighbours are mostly of one type (a UI object's rects and graphics, a block's parts).
    const std::type_info* lastType = nullptr;
    bool lastAnswer = false;
    for (auto& go : objects) {
        if (!go) continue;
        for (auto& c : go->components()) {
            const std::type_info* type = &typeid(*c);
            if (type != lastType) {
                lastType = type;
                lastAnswer = MatchesSlot(c.get(), slot, matches);
            }
            if (lastAnswer) list.items.push_back(EntryOf(c.get()));
        }
    }
    operations_ += list.items.size();
    byDynamicType_.clear();  // every dynamic type must be matched against the new list
    return list.items;
}

const std::vector<ComponentRegistry::List*>& ComponentRegistry::ListsOf(const Component* c) {
    const std::type_info* type = &typeid(*c);
    auto it = byDynamicType_.find(type);
    if (it != byDynamicType_.end()) return it->second;
    std::vector<List*>& lists = byDynamicType_[type];
    for (auto& list : lists_)
        if (MatchesSlot(c, list->slot, list->matches)) lists.push_back(list.get());
    return lists;
}

void ComponentRegistry::Add(Component* c) {
    if (lists_.empty()) return;
    const Entry e = EntryOf(c);
    for (List* list : ListsOf(c)) {
        auto& items = list->items;
        ++list->version;
        ++operations_;
        // Almost always the newest object's newest component: it goes at the end.
        if (items.empty() || Before(items.back(), e)) {
            items.push_back(e);
            continue;
        }
        // Added to an older object: inserted in order.
        auto pos = std::upper_bound(items.begin(), items.end(), e, Before);
        operations_ += static_cast<uint64_t>(items.end() - pos);
        items.insert(pos, e);
    }
}

void ComponentRegistry::Remove(Component* c) {
    if (lists_.empty()) return;
    // The entry stays until it is freed and then reads as not alive; lists are compacted once half
    // of them is gone, so the work stays proportional to what was removed.
    for (List* list : ListsOf(c)) {
        ++list->version;
        ++operations_;
        if (++list->holes * 2 > list->items.size() && list->holes > 16) {
            operations_ += list->items.size();
            std::erase_if(list->items, [c](const Entry& x) { return x.component == c || !x.alive(); });
            list->holes = 0;
        }
    }
}

void ComponentRegistry::Clear() {
    lists_.clear();
    bySlot_.clear();
    byDynamicType_.clear();
}

}  // namespace engine
