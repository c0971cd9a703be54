#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The pairs of volumes found overlapping, as a list of partners per volume. A step looks only at
// the pairs of the volumes that changed, so each volume's pairs must be at hand without walking
// all of them; every link knows where its twin lies in the partner's list, so a pair ends in
// constant time however many partners either volume has (a long trigger zone may have many).
class TouchingPairs {
  public:
    // Makes room for volumes numbered below `count`.
    void Grow(std::size_t count);
    void Link(std::uint32_t a, std::uint32_t b);
    bool Has(std::uint32_t a, std::uint32_t b) const;
    // Ends every pair of `a` whose partner `keep` turns down.
    template <class Keep>
    void Retain(std::uint32_t a, Keep&& keep) {
        std::vector<Partner>& list = partners_[a];
        for (std::size_t k = 0; k < list.size();) {
            if (keep(list[k].volume)) {
                ++k;
            } else {
                Unlink(a, k);
            }
        }
    }
    void Clear(std::uint32_t a) {
        Retain(a, [](std::uint32_t) { return false; });
    }
    std::size_t Count() const { return count_; }

  private:
    struct Partner {
        std::uint32_t volume;
        // Where the link back to this volume lies in the partner's list.
        std::uint32_t twin;
    };
    // Removes the k-th link of `a` and its twin.
    void Unlink(std::uint32_t a, std::size_t k);
    // Removes the k-th link of `a` alone, keeping the twin of the link moved into its place true.
    void Drop(std::uint32_t a, std::size_t k);

    std::vector<std::vector<Partner>> partners_;
    std::size_t count_ = 0;
};

}  // namespace engine
