#include "engine/core/object.h"

#include "engine/core/slot_table.h"

namespace engine {
namespace {

// Objects live on the main thread only, so the table needs no lock.
SlotTable<Object*>& Table() {
    static SlotTable<Object*> table;
    return table;
}

}  // namespace

Object::Object() {
    const SlotTable<Object*>::Handle handle = Table().Insert(this);
    id_ = handle.id;
    slot_ = handle.slot;
}

Object::~Object() {
    Table().Erase(slot_, id_);
}

Object* Object::Resolve(std::uint32_t slot, ObjectId id) {
    Object* const* object = Table().Resolve(slot, id);
    return object != nullptr ? *object : nullptr;
}

std::size_t Object::LiveCount() {
    return Table().LiveCount();
}

}  // namespace engine
