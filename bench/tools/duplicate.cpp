// Duplicate-dice games of level 2 against level 1, with the cube: every
// game's dice come from a stream of its own, and every game is played twice
// with the seats swapped, so that luck cancels out of each pair. Prints level
// 2's points per game with its standard error (from the pairs' totals).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/game.h"
#include "player/net_player.h"
#include "toolkit/net_train.h"
#include "screen/console.h"

namespace {

// One game as velk plays it, each colour by the player of its seat (indexed
// by colour code); answers Black's points (negative: White's).
int play_game(computer_player* const seat[2], net_rng dice)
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
                if (seat[code_of(side)]->wants_double(b, side, owner, cube)) {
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

}  // namespace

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
    set_screen_enabled(false);
    net_rng streams{seed};
    const long pairs = games / 2;
    pair_tally tally;
    long wins = 0;
    const auto start = std::chrono::steady_clock::now();
    classic_player classic;
    network_player network;
    for (long i = 0; i < pairs; ++i) {
        const net_rng dice{streams.next()};
        computer_player* const level_2_black[2] = {&classic, &network};  // WHITE, BLACK
        computer_player* const level_2_white[2] = {&network, &classic};
        const int first = play_game(level_2_black, dice);
        const int second = -play_game(level_2_white, dice);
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
