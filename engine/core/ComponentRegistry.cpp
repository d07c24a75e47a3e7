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

const std::vector<ComponentRegistry::Entry>& ComponentRegistry::ListFor(
    size_t slot, Matcher matches, const std::vector<std::unique_ptr<GameObject>>& objects) {
    if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
    lists_.push_back(std::make_unique<List>());
    List& list = *lists_.back();
    bySlot_[slot] = &list;
    list.matches = matches;
    for (auto& go : objects) {
        if (!go) continue;
        for (auto& c : go->components())
            if (matches(c.get())) list.items.push_back(EntryOf(c.get()));
    }
    operations_ += list.items.size();
    byDynamicType_.clear();  // every dynamic type must be matched against the new list
    return list.items;
}

const std::vector<ComponentRegistry::List*>& ComponentRegistry::ListsOf(const Component* c) {
    std::type_index type(typeid(*c));
    auto it = byDynamicType_.find(type);
    if (it != byDynamicType_.end()) return it->second;
    std::vector<List*>& lists = byDynamicType_[type];
    for (auto& list : lists_)
        if (list->matches(c)) lists.push_back(list.get());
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
