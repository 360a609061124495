// Speed of the coach, each in its worst case: the hint of a roll with the
// most moves to rank (Black's 1-1 on seven points: over 4,000 candidates,
// 400 positions for the network), the cube's advice, and the tutor's check
// of a move on that roll. Each should stay under 5 ms. And the review of a
// game's play, both sides', on the longest of a few games the level-2
// player plays against the classic one: under 50 ms.
#include <benchmark/benchmark.h>

#include "engine/table.h"
#include "player/judge.h"
#include "player/review.h"
#include "toolkit/tool_game.h"
#include "ui/hint.h"
#include "ui/tutor.h"

namespace {

// Black on seven points with every 1 open; White home.
table_state seven_points_1_1()
{
    table_state s;
    for (const int point : {1, 3, 5, 7, 9, 11})
        s.points[static_cast<std::size_t>(point)].black = 2;
    s.points[14].black = 3;
    for (const int point : {22, 23, 24})
        s.points[static_cast<std::size_t>(point)].white = 5;
    s.on_roll = BLACK;
    s.die1 = 1;
    s.die2 = 1;
    s.first_turn = false;
    return s;
}

void BM_MoveHintSevenPoints11(benchmark::State& state)
{
    const table_state s = seven_points_1_1();
    for (auto _ : state)
        show_move_hint(s);
}
BENCHMARK(BM_MoveHintSevenPoints11)->Unit(benchmark::kMicrosecond);

void BM_CubeHint(benchmark::State& state)
{
    table_state s = seven_points_1_1();
    s.die1 = s.die2 = 0;
    for (auto _ : state)
        show_cube_hint(s);
}
BENCHMARK(BM_CubeHint)->Unit(benchmark::kMicrosecond);

// The tutor's check before a move is played: the best move found and the
// move played judged (the question itself waits for a key, and is left out).
void BM_TutorCheckSevenPoints11(benchmark::State& state)
{
    const table_state s = seven_points_1_1();
    checker_move m;
    m.side = BLACK;
    m.count = 4;
    for (int i = 0; i < 4; ++i)
        m.steps[static_cast<std::size_t>(i)] = checker_step{14, 1, false};
    for (auto _ : state)
        benchmark::DoNotOptimize(tutor_questions(judge_move_choice(s, m)));
}
BENCHMARK(BM_TutorCheckSevenPoints11)->Unit(benchmark::kMicrosecond);

// The longest game of the first twenty of a seed, level 2 against level 1.
table longest_game()
{
    const std::unique_ptr<computer_player> classic = make_player(computer_level::classic);
    const std::unique_ptr<computer_player> network = make_player(computer_level::network);
    net_rng dice{29};
    table longest;
    for (int game = 0; game < 20; ++game) {
        table end = tool_game(*network, *classic, dice);
        if (end.history().size() > longest.history().size())
            longest = std::move(end);
    }
    return longest;
}

void BM_ReviewOfALongGame(benchmark::State& state)
{
    const table end = longest_game();
    state.counters["actions"] = static_cast<double>(end.history().size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(review_of(end, WHITE));
        benchmark::DoNotOptimize(review_of(end, BLACK));
    }
}
BENCHMARK(BM_ReviewOfALongGame)->Unit(benchmark::kMillisecond);

}  // namespace
