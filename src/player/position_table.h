// A small table of the positions one search has met, each with a score of
// the scorer's own type: a position is known by the mover's checkers (4 bits
// for each of its bar and points) and the points where it hit. Open
// addressing; a generation number empties the table between searches
// without touching its slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct position_key {
    std::uint64_t low;   // the counts on the bar and points 0 to 15
    std::uint64_t high;  // the counts on points 16 to 24, then the hit points
};

// `mine_at(i)` is the mover's count on point i (0 its bar, 1 to 24);
// `hit` has bit i set for each point i (1 to 24) where the move hit.
template <typename MineAt>
position_key position_key_of(MineAt mine_at, std::uint32_t hit)
{
    position_key k{0, 0};
    for (int i = 0; i < 16; ++i)
        k.low |= static_cast<std::uint64_t>(mine_at(i)) << (4 * i);
    for (int i = 16; i <= 24; ++i)
        k.high |= static_cast<std::uint64_t>(mine_at(i)) << (4 * (i - 16));
    k.high |= static_cast<std::uint64_t>(hit) << 36;
    return k;
}

template <typename Score>
class position_table {
public:
    // `slots` is a power of two, far above the positions of any search.
    explicit position_table(std::size_t slots) : entries_(slots, entry{0, 0, 0, Score{}}), mask_(slots - 1) {}

    bool find(const position_key& k, Score& score) const
    {
        for (std::size_t i = slot_of(k);; i = (i + 1) & mask_) {
            const entry& e = entries_[i];
            if (e.generation != generation_)
                return false;
            if (e.low == k.low && e.high == k.high) {
                score = e.score;
                return true;
            }
        }
    }

    // Adds a position not in the table.
    void add(const position_key& k, Score score)
    {
        std::size_t i = slot_of(k);
        while (entries_[i].generation == generation_)
            i = (i + 1) & mask_;
        entries_[i] = entry{k.low, k.high, generation_, score};
    }

    // Adds the position unless it is there: true when it was not.
    bool add_new(const position_key& k)
    {
        Score ignored{};
        if (find(k, ignored))
            return false;
        add(k, Score{});
        return true;
    }

    void clear()
    {
        if (++generation_ != 0)
            return;
        // The counter wrapped: clear every slot once.
        for (entry& e : entries_)
            e.generation = 0;
        generation_ = 1;
    }

private:
    struct entry {
        std::uint64_t low;
        std::uint64_t high;
        std::uint32_t generation;  // the table's at the time; 0 never is
        Score score;
    };

    std::size_t slot_of(const position_key& k) const
    {
        std::uint64_t h = (k.low ^ (k.high * 0x9e3779b97f4a7c15ULL)) * 0xff51afd7ed558ccdULL;
        return static_cast<std::size_t>(h ^ (h >> 29)) & mask_;
    }

    std::vector<entry> entries_;
    std::size_t mask_;
    std::uint32_t generation_ = 1;
};

// The positions met, without scores: a table whose score is nothing.
struct no_score {};
using position_set = position_table<no_score>;
