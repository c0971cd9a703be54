#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct SlotEntry {
    Object* object = nullptr;
    ObjectId id = 0;
};

// Objects live on the main thread only, so the table needs no lock.
struct SlotTable {
    std::vector<SlotEntry> entries;
    std::vector<std::uint32_t> freeSlots;
    ObjectId nextId = 1;
    std::size_t live = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    SlotTable& table = Table();
    id_ = table.nextId++;
    if (!table.freeSlots.empty()) {
        slot_ = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(table.entries.size());
        table.entries.emplace_back();
    }
    table.entries[slot_] = {this, id_};
    ++table.live;
}

Object::~Object() {
    SlotTable& table = Table();
    table.entries[slot_] = {};
    table.freeSlots.push_back(slot_);
    --table.live;
}

Object* Object::Resolve(std::uint32_t slot, ObjectId id) {
    const SlotTable& table = Table();
    if (slot >= table.entries.size()) {
        return nullptr;
    }
    const SlotEntry& entry = table.entries[slot];
    return entry.id == id ? entry.object : nullptr;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace engine
