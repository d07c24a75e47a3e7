#include "engine/core/Object.h"

namespace engine {
namespace {
struct Slots {
    std::vector<uint32_t> generation;  // odd = in use
    std::vector<uint32_t> freeList;
    uint32_t nextId = 1;
};
// Per thread: an object lives and dies on the thread of its App.
Slots& SlotTable() {
    thread_local Slots s;
    return s;
}
}  // namespace

Object::Object() {
    auto& s = SlotTable();
    id_ = s.nextId++;
    if (!s.freeList.empty()) {
        slot_ = s.freeList.back();
        s.freeList.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(s.generation.size());
        s.generation.push_back(0);
    }
    generation_ = ++s.generation[slot_];
}

Object::~Object() {
    auto& s = SlotTable();
    ++s.generation[slot_];
    s.freeList.push_back(slot_);
}

bool Object::IsAlive(uint32_t index, uint32_t generation) {
    auto& s = SlotTable();
    return index < s.generation.size() && s.generation[index] == generation;
}

}  // namespace engine
