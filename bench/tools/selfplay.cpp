// Plays a counted self-play run in process, as `velk -G n` does, and reports
// the rate. With --no-screen the screen is switched off, which leaves the
// engine alone; the summary line shows that the games are the same.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/random.h"
#include "game/match.h"
#include "screen/console.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: velk_selfplay GAMES [--no-screen]\n");
        return 2;
    }
    const int games = std::atoi(argv[1]);
    if (games <= 0 || games > 32767) {
        std::fprintf(stderr, "velk_selfplay: GAMES must be 1 to 32767\n");
        return 2;
    }
    set_screen_enabled(!(argc > 2 && std::strcmp(argv[2], "--no-screen") == 0));
    seed_random(static_cast<std::uint16_t>(games));
    const auto start = std::chrono::steady_clock::now();
    run_totals totals{0, 0, 0, 1};
    const run_settings self_play{static_cast<i16>(games), true, true, false};
    for (int i = 0; i < games; ++i)
        play_one_game(self_play, totals);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("Played %d game(s), white wins %d, black wins %d\n", totals.games_played, totals.white_points,
                totals.black_points);
    std::fprintf(stderr, "%d games in %.3f s: %.0f games/s\n", games, seconds, games / seconds);
    return 0;
}
