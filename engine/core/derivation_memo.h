#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

// What one component type is known to be, for each other type by its index: that type or one
// derived from it, not, or not asked yet. Lookups read it on every call, from any thread, with
// no lock; an answer is written by the first thread to ask for its pair (two that race write the
// same answer). Room is made 64 answers at a time, as the indices asked for reach them, so a
// type asked about a few others holds a block or two rather than a byte per type of the program.
class DerivationMemo {
  public:
    enum class Answer : std::uint8_t { Unknown, Derives, DoesNot };
    // More component types than a program of ours makes by far; the type registry stops there.
    static constexpr std::size_t Capacity = 4096;

    DerivationMemo() = default;
    ~DerivationMemo();
    DerivationMemo(const DerivationMemo&) = delete;
    DerivationMemo& operator=(const DerivationMemo&) = delete;

    Answer Get(std::size_t index) const {
        const Block* block = blocks_[index / BlockSize].load(std::memory_order_acquire);
        return block == nullptr ? Answer::Unknown
                                : (*block)[index % BlockSize].load(std::memory_order_relaxed);
    }
    void Set(std::size_t index, bool derives);

  private:
    static constexpr std::size_t BlockSize = 64;
    using Block = std::array<std::atomic<Answer>, BlockSize>;

    std::array<std::atomic<Block*>, Capacity / BlockSize> blocks_{};
};

}  // namespace engine
