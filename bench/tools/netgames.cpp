// Writes self-play games of the level-2 network (with its cube, looked at
// now or one roll ahead, or without) as a match file of the .mat kind that
// GNU Backgammon imports (0 point match: money games), through the match
// record's writer, so that its analysis can rate the network while it trains.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "game/match.h"
#include "game/recorder.h"
#include "toolkit/tool_game.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: velk_netgames GAMES SEED [WEIGHTS.inc [--no-cube | --cube-1-ply]]\n");
        return 2;
    }
    const int games = std::atoi(argv[1]);
    auto w = std::make_unique<net_weights>(shipped_weights());
    if (argc > 3 && !read_weights_source(argv[3], *w)) {
        std::fprintf(stderr, "velk_netgames: cannot read %s\n", argv[3]);
        return 1;
    }
    const bool cube_play = !(argc > 4 && std::strcmp(argv[4], "--no-cube") == 0);
    const bool one_ply = argc > 4 && std::strcmp(argv[4], "--cube-1-ply") == 0;
    net_rng rng{std::strtoull(argv[2], nullptr, 10)};
    weights_player player(*w, !cube_play ? tool_cube::none : one_ply ? tool_cube::one_roll_ahead : tool_cube::now);
    game_record game;
    int games_begun = 0;
    const game_hooks hooks = game_text_hooks(game, games_begun, [&game](record_step step) {
        if (step == record_step::game_ended)
            std::fputs(record_text(game).c_str(), stdout);
    });
    std::fputs(match_length_line(0).c_str(), stdout);
    run_totals totals{0, 0, 0};
    for (int g = 1; g <= games; ++g) {
        const table end = tool_game(player, player, rng, hooks, totals);
        score_game(end.state(), totals);
        ++totals.games_played;
    }
    return 0;
}
