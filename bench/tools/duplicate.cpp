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

#include "game/game.h"
#include "player/net_lookahead.h"
#include "player/net_player.h"
#include "toolkit/net_train.h"
#include "screen/console.h"

namespace {

// One game as velk plays it, each colour by the player of its seat (indexed
// by colour code); answers Black's points (negative: White's).
int play_game(computer_player* const seat[2], net_rng dice, bool with_cube)
{
    board_array b = starting_position();
    const opening first = roll_opening(dice);
    colour_code side = first.side;
    int die1 = first.die1;
    int die2 = first.die2;
    int cube = 1;
    cube_owner_code owner = CUBE_CENTRED;
    for (bool first_turn = true;; first_turn = false) {
        if (can_enter(b, side)) {
            if (!first_turn) {
                if (with_cube && seat[code_of(side)]->wants_double(b, side, owner, cube)) {
                    if (!seat[code_of(opponent(side))]->takes_double(b, opponent(side)))
                        return side == BLACK ? cube : -cube;
                    cube = 2 * cube;
                    owner = cube_owned_by(opponent(side));
                }
                die1 = dice.die();
                die2 = dice.die();
            }
            computer_move(b, side, die1, die2, first_turn, *seat[code_of(side)]);
            if (!has_checkers(b, side)) {
                const int points = points_won(b, side) * cube;
                return side == BLACK ? points : -points;
            }
        }
        side = opponent(side);
    }
}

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
        }
        else if (i + 2 < argc && std::strcmp(argv[i], "--levels") == 0) {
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
    set_screen_enabled(false);
    net_rng streams{seed};
    const long pairs = games / 2;
    pair_tally tally;
    long wins = 0;
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<computer_player> first_player = player_of(first_level, filter);
    const std::unique_ptr<computer_player> second_player = player_of(second_level, filter);
    for (long i = 0; i < pairs; ++i) {
        const net_rng dice{streams.next()};
        computer_player* const first_black[2] = {second_player.get(), first_player.get()};  // WHITE, BLACK
        computer_player* const first_white[2] = {first_player.get(), second_player.get()};
        const int first = play_game(first_black, dice, with_cube);
        const int second = -play_game(first_white, dice, with_cube);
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
