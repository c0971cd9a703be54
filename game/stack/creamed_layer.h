#pragma once

#include "engine/core/behaviour.h"

namespace game {

// Marks the cake's cream layer, which cream machines grow to full size.
class CreamedLayer : public engine::Behaviour {};

}  // namespace game
