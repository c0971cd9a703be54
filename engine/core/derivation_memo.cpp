#include "engine/core/derivation_memo.h"

#include <memory>

#include "engine/core/assert.h"

namespace engine {

DerivationMemo::~DerivationMemo() {
    for (std::atomic<Block*>& block : blocks_) {
        delete block.load(std::memory_order_relaxed);
    }
}

void DerivationMemo::Set(std::size_t index, bool derives) {
    CAKERUN_ASSERT(index < Capacity, "a type index beyond the memo's room");
    std::atomic<Block*>& slot = blocks_[index / BlockSize];
    Block* block = slot.load(std::memory_order_acquire);
    if (block == nullptr) {
        // The release publishes the block's cleared answers with it; a thread that lost the race
        // drops its own block and writes into the winner's.
        auto made = std::make_unique<Block>();
        if (slot.compare_exchange_strong(block, made.get(), std::memory_order_acq_rel,
                                         std::memory_order_acquire)) {
            block = made.release();
        }
    }
    (*block)[index % BlockSize].store(derives ? Answer::Derives : Answer::DoesNot,
                                      std::memory_order_relaxed);
}

}  // namespace engine
