// Duplicate-dice games of level 2 against level 1, with the cube: every
// game's dice come from a stream of its own, and every game is played twice
// with the seats swapped, so that luck cancels out of each pair. Prints level
// 2's points per game with its standard error (from the pairs' totals).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "player/net_player.h"
#include "toolkit/tool_game.h"

int main(int argc, char** argv)
{
    long games = 10000;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--games") == 0)
            games = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    if (argc % 2 == 0 || games < 2) {
        std::fprintf(stderr, "usage: velk_duplicate [--games N (even, at least 2)] [--seed N]\n");
        return 2;
    }
    net_rng streams{seed};
    const long pairs = games / 2;
    pair_tally tally;
    long wins = 0;
    const auto start = std::chrono::steady_clock::now();
    classic_player classic;
    network_player network;
    for (long i = 0; i < pairs; ++i) {
        const net_rng dice{streams.next()};
        net_rng level_2_black = dice;
        net_rng level_2_white = dice;
        const int first = points_for_black(tool_game(classic, network, level_2_black));
        const int second = -points_for_black(tool_game(network, classic, level_2_white));
        wins += (first > 0) + (second > 0);
        tally.add(first + second);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const pair_score score = tally.score();
    std::printf("level 2 against level 1: %ld games (%ld pairs, seed %llu): %+.3f points per game +- %.3f, "
                "level 2 won %.1f %% of the games (%.0f s)\n",
                2 * pairs, pairs, static_cast<unsigned long long>(seed), score.per_game, score.standard_error, 100.0 * static_cast<double>(wins) / (2.0 * pairs),
                seconds);
    return 0;
}
