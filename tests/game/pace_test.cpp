// Pacing (-W) in a terminal: the same games, held at the moments a watcher
// follows, with whatever is typed meanwhile left unanswered.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "engine/random.h"
#include "game/match.h"
#include "test_support.h"

namespace {

// A terminal whose waits end at once: every pause runs its time out, except
// that every seventh one first gets a 'y' typed into it. The question after
// the batch is answered 'n'.
std::map<int, int> pauses_by_length;
int waits = 0;

// The pause a wait belongs to: the wait after a dropped key asks only for
// what is left of the pause, a little less.
int pause_length(int timeout_ms)
{
    for (int length : {25, 120, 350, 1000, 2000})
        if (timeout_ms <= length)
            return length;
    return timeout_ms;
}

int impatient_next_key(int timeout_ms)
{
    if (timeout_ms < 0)
        return 'n';
    ++waits;
    if (waits % 7 == 0)
        return 'y';
    ++pauses_by_length[pause_length(timeout_ms)];
    return INPUT_NONE;
}
void no_present(bool) {}
const console_backend impatient_terminal = {impatient_next_key, no_present, nullptr, nullptr, true};

struct run_outcome {
    run_totals totals;
    std::vector<random_stream> streams;  // the game's random stream at the end of each turn
    screen_model final_screen;
};

// Two computer-against-computer games, as `velk -G 2` in a terminal plays them.
run_outcome run_two_games(bool paced)
{
    fresh_console();
    set_console_backend(&impatient_terminal);
    pauses_by_length.clear();
    waits = 0;
    std::vector<random_stream> streams;
    game_hooks hooks;
    hooks.turn_ended = [&streams](const table& t) { streams.push_back(t.state().dice); };
    const run_totals totals = run_match(command_options{.games_wanted = 2, .paced = paced}, hooks);
    return run_outcome{totals, streams, screen()};
}

TEST(Pacing, ChangesOnlyTheTiming)
{
    const run_outcome plain = run_two_games(false);
    EXPECT_TRUE(pauses_by_length.empty()) << "no pauses without -W";
    const run_outcome paced = run_two_games(true);

    EXPECT_EQ(paced.totals.games_played, 2) << "the keys typed during the games answered nothing";
    EXPECT_EQ(paced.totals.white_points, plain.totals.white_points);
    EXPECT_EQ(paced.totals.black_points, plain.totals.black_points);
    EXPECT_FALSE(plain.streams.empty());
    EXPECT_EQ(paced.streams, plain.streams) << "the same random numbers, so the same games";
    EXPECT_EQ(std::memcmp(&paced.final_screen, &plain.final_screen, sizeof(screen_model)), 0);

    // The opening rolls alone flicker through 52 faces a game; the end
    // message is held once, between the two games.
    EXPECT_GE(pauses_by_length[25], 2 * 52);
    EXPECT_GT(pauses_by_length[120], 2 * 10) << "checker steps";
    EXPECT_GT(pauses_by_length[350], 2 * 5) << "turn ends";
    EXPECT_EQ(pauses_by_length[2000], 1);
}

}  // namespace
