// Duplicate-dice games of one level against another (level 2 against level
// 1 unless --levels says otherwise), with the cube unless --no-cube: every
// game's dice come from a stream of its own, and every game is played twice
// with the seats swapped, so that luck cancels out of each pair. Prints the
// first level's points per game with its standard error (from the pairs'
// totals). --shortlist N and --window W set which moves level 3 looks a ply
// deeper at: at most N, within W points of the best.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "player/net_lookahead.h"
#include "player/net_player.h"
#include "toolkit/tool_game.h"

namespace {

// A player of the level; level 3 with the filter of its shortlist.
std::unique_ptr<computer_player> player_of(int level, const lookahead_filter& filter)
{
    if (level == 3)
        return std::make_unique<lookahead_player>(filter);
    return make_player(level == 2 ? computer_level::network : computer_level::classic);
}

}  // namespace

int main(int argc, char** argv)
{
    long games = 10000;
    std::uint64_t seed = 1;
    int first_level = 2;
    int second_level = 1;
    lookahead_filter filter;
    bool with_cube = true;
    bool good = true;
    for (int i = 1; i < argc && good; ++i) {
        const bool has_value = i + 1 < argc;
        if (std::strcmp(argv[i], "--no-cube") == 0)
            with_cube = false;
        else if (has_value && std::strcmp(argv[i], "--games") == 0)
            games = std::atol(argv[++i]);
        else if (has_value && std::strcmp(argv[i], "--seed") == 0)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (has_value && std::strcmp(argv[i], "--shortlist") == 0)
            filter.candidates = std::atoi(argv[++i]);
        else if (has_value && std::strcmp(argv[i], "--window") == 0) {
            char* end = nullptr;
            filter.window = std::strtof(argv[++i], &end);
            good = *end == '\0' && end != argv[i];
        } else if (i + 2 < argc && std::strcmp(argv[i], "--levels") == 0) {
            first_level = std::atoi(argv[++i]);
            second_level = std::atoi(argv[++i]);
        } else
            good = false;
    }
    auto level_ok = [](int level) { return level >= 1 && level <= 3; };
    if (!good || games < 2 || !level_ok(first_level) || !level_ok(second_level) || filter.candidates < 1 ||
        filter.candidates > LOOKAHEAD_MOST_CANDIDATES || !(filter.window >= 0.0f)) {
        std::fprintf(stderr, "usage: velk_duplicate [--games N (even, at least 2)] [--seed N] [--levels A B (1 to 3; "
                             "default 2 1)] [--no-cube] [--shortlist N (level 3's, 1 to %d)] [--window W (level 3's, in points)]\n",
                     LOOKAHEAD_MOST_CANDIDATES);
        return 2;
    }
    net_rng streams{seed};
    const long pairs = games / 2;
    pair_tally tally;
    long wins = 0;
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<computer_player> first_level_player = player_of(first_level, filter);
    const std::unique_ptr<computer_player> second_level_player = player_of(second_level, filter);
    cubeless_player first_cubeless(*first_level_player);
    cubeless_player second_cubeless(*second_level_player);
    computer_player& first_player = with_cube ? *first_level_player : first_cubeless;
    computer_player& second_player = with_cube ? *second_level_player : second_cubeless;
    for (long i = 0; i < pairs; ++i) {
        const net_rng dice{streams.next()};
        net_rng first_black = dice;
        net_rng first_white = dice;
        const int first = points_for_black(tool_game(second_player, first_player, first_black));
        const int second = -points_for_black(tool_game(first_player, second_player, first_white));
        wins += (first > 0) + (second > 0);
        tally.add(first + second);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const pair_score score = tally.score();
    std::printf("level %d against level %d%s: %ld games (%ld pairs, seed %llu): %+.3f points per game +- %.3f, "
                "level %d won %.1f %% of the games (%.0f s)\n",
                first_level, second_level, with_cube ? "" : " without the cube", 2 * pairs, pairs,
                static_cast<unsigned long long>(seed), score.per_game, score.standard_error, first_level,
                100.0 * static_cast<double>(wins) / (2.0 * pairs), seconds);
    return 0;
}
