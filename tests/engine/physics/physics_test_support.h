#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"

namespace engine::physics_test {

using Names = std::vector<std::string>;

// Counts the trigger entries its object hears, by the name of the other volume's object.
class EntryProbe : public Behaviour {
  public:
    std::vector<std::string> entered;
    std::vector<ObjectId> enteredIds;
    std::vector<ObjectId> entered2DIds;

    void OnTriggerEnter(Collider& other) override {
        entered.push_back(other.name());
        enteredIds.push_back(other.GetInstanceID());
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        entered2DIds.push_back(other.GetInstanceID());
    }
};

}  // namespace engine::physics_test
