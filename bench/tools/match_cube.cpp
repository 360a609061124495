// Level 2's cube in a match beside GNU Backgammon's, for bench/match_cube_gnubg.py:
//   velk_match_cube positions N SEED
//     N positions of level-2 self-play, each before a roll, with a score of
//     a match to 7 (before the Crawford game or after it), one a line:
//     "POSITIONID MATCHID WHITE_SCORE BLACK_SCORE ON_ROLL" (ON_ROLL 0 for
//     White, 1 for Black)
//   velk_match_cube verdicts
//     reads "WHITE_SCORE BLACK_SCORE ON_ROLL WIN WIN_GAMMON WIN_BACKGAMMON
//     LOSE_GAMMON LOSE_BACKGAMMON" (the chances of the side on roll, the cube
//     centred in a match to 7) and prints the match cube's verdict from those
//     chances and the answer to the double: "double take", "too good pass"...
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/position_id.h"
#include "game/engine_mode.h"
#include "player/net_match_cube.h"
#include "player/net_player.h"
#include "toolkit/tool_game.h"

namespace {

constexpr int LENGTH = 7;

// A score of the match: both sides short of the Crawford game, or, one time
// in six, the game after it.
void draw_score(net_rng& rng, match_key& key)
{
    key.match_length = LENGTH;
    key.white_score = static_cast<int>(rng.next() % (LENGTH - 1));
    key.black_score = static_cast<int>(rng.next() % (LENGTH - 1));
    if (rng.next() % 6 == 0)
        (rng.next() % 2 == 0 ? key.white_score : key.black_score) = LENGTH - 1;
}

// Positions before a roll from cubeless level-2 games against itself,
// played through the game's loop with dice from `seed`; one in six after
// the first two turns is written with a score drawn for it.
int positions(int count, std::uint64_t seed)
{
    net_rng dice{seed};
    net_rng draws{seed + 1};
    network_player network;
    cubeless_player player(network);
    int written = 0;
    int turns = 0;
    game_hooks hooks;
    hooks.game_started = [&turns](const game_start_event&) { turns = 0; };
    hooks.turn_ended = [&](const table& t) {
        ++turns;
        if (t.over() || written >= count || turns < 2 || draws.next() % 6 != 0)
            return;
        const table_state& s = t.state();
        match_key key;
        draw_score(draws, key);
        key.on_roll = s.on_roll;
        key.to_act = s.on_roll;
        std::printf("%s %s %d %d %d\n", position_id(s.points, s.on_roll).c_str(), match_id(key).c_str(),
                    key.white_score, key.black_score, code_of(s.on_roll));
        ++written;
    };
    while (written < count)
        tool_game(player, player, dice, hooks);
    return 0;
}

int verdicts()
{
    int white = 0;
    int black = 0;
    int on_roll = 0;
    float o[NET_OUTPUTS];
    while (std::scanf("%d %d %d %f %f %f %f %f", &white, &black, &on_roll, &o[0], &o[1], &o[2], &o[3], &o[4]) == 8) {
        const net_outputs chances{o[0], o[1], o[2], o[3], o[4]};
        const match_context match{LENGTH, {white, black}, false};
        const colour_code doubler = on_roll == 1 ? BLACK : WHITE;
        const double_verdict v = net_match_double_verdict(chances, match, doubler, 1, false);
        const bool takes = net_match_should_take(chances, match, opponent(doubler), 1);
        std::printf("%s %s\n", verdict_answer(v), takes ? "take" : "pass");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "positions") == 0 && std::atoi(argv[2]) > 0)
        return positions(std::atoi(argv[2]), std::strtoull(argv[3], nullptr, 10));
    if (argc == 2 && std::strcmp(argv[1], "verdicts") == 0)
        return verdicts();
    std::fprintf(stderr, "usage: velk_match_cube positions N SEED | velk_match_cube verdicts\n");
    return 2;
}
