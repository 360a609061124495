// Speed of the computer player's inner loops: one evaluation of a whole
// position (loading the mover's board, then scoring it), whole searches of
// the sizes that come up in play, and the searches of a turn over the
// positions and rolls of self-play games, where no two turns look alike.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/board.h"
#include "engine/table.h"
#include "player/mover_board.h"
#include "player/search.h"

namespace {

board_array position(std::initializer_list<std::array<int, 3>> points)
{
    board_array b{};
    for (const auto& p : points) {
        b[p[0]].white = p[1];
        b[p[0]].black = p[2];
    }
    return b;
}

void BM_EvalBlackContact(benchmark::State& state)
{
    // Middle game: blots on both sides, a hit on 16, White's checkers spread.
    board_array b = position({{1, 0, 1}, {4, 2, 0}, {6, 4, 0}, {8, 2, 0}, {9, 1, 0}, {12, 0, 4}, {13, 3, 0},
                              {14, 0, 1}, {16, 0, 1}, {17, 0, 2}, {19, 0, 3}, {20, 0, 2}, {21, 1, 0},
                              {22, 0, 1}, {24, 2, 0}});
    b[16].hits = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(score_scratch(BLACK, b));
    }
}
BENCHMARK(BM_EvalBlackContact);

void BM_EvalWhiteContact(benchmark::State& state)
{
    // The same middle game seen from White: point i is Black's 25 - i.
    board_array b = position({{24, 1, 0}, {21, 0, 2}, {19, 0, 4}, {17, 0, 2}, {16, 0, 1}, {13, 4, 0}, {12, 0, 3},
                              {11, 1, 0}, {9, 1, 0}, {8, 2, 0}, {6, 3, 0}, {5, 2, 0}, {4, 0, 1},
                              {3, 1, 0}, {1, 0, 2}});
    b[9].hits = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(score_scratch(WHITE, b));
    }
}
BENCHMARK(BM_EvalWhiteContact);

void BM_EvalBlackStart(benchmark::State& state)
{
    board_array b = starting_position();
    for (auto _ : state) {
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(score_scratch(BLACK, b));
    }
}
BENCHMARK(BM_EvalBlackStart);

void choose(benchmark::State& state, const board_array& board, int d1, int d2)
{
    const int count = counting_search(board, BLACK, d1, d2);
    char text[80];
    for (auto _ : state) {
        classic_search(board, BLACK, d1, d2, count, text);
        benchmark::DoNotOptimize(text);
    }
}

void BM_ChooseSevenPoints11(benchmark::State& state)
{
    // Black on seven points, every 1 open: over 4,000 moves in every order of the steps.
    choose(state, position({{1, 0, 2}, {3, 0, 2}, {5, 0, 2}, {7, 0, 2}, {9, 0, 2}, {11, 0, 2}, {14, 0, 3},
                            {22, 5, 0}, {23, 5, 0}, {24, 5, 0}}),
           1, 1);
}
BENCHMARK(BM_ChooseSevenPoints11)->Unit(benchmark::kMicrosecond);

void BM_ChooseStart22(benchmark::State& state) { choose(state, starting_position(), 2, 2); }
BENCHMARK(BM_ChooseStart22)->Unit(benchmark::kMicrosecond);

void BM_ChooseStart31(benchmark::State& state) { choose(state, starting_position(), 3, 1); }
BENCHMARK(BM_ChooseStart31)->Unit(benchmark::kMicrosecond);

// The counting search from the start for roll number `range(0)` of the 36.
void BM_CountStart(benchmark::State& state)
{
    const board_array board = starting_position();
    const int d1 = static_cast<int>(state.range(0) / 6 + 1);
    const int d2 = static_cast<int>(state.range(0) % 6 + 1);
    for (auto _ : state) {
        const int count = counting_search(board, BLACK, d1, d2);
        benchmark::DoNotOptimize(count);
    }
    state.SetLabel(std::to_string(d1) + "-" + std::to_string(d2));
}
BENCHMARK(BM_CountStart)->DenseRange(0, 35, 1);

// A turn of a game: its position, the side on roll and its dice.
struct game_turn {
    board_array position;
    colour_code colour;
    int die1;
    int die2;
};

// The turns of classic self-play games on dice from a fixed seed, each game
// played until a side has borne off all its checkers: the same turns on
// every run, as varied as the games.
const std::vector<game_turn>& game_turns()
{
    static const std::vector<game_turn> turns = [] {
        std::vector<game_turn> all;
        std::mt19937 rng(2026);
        std::uniform_int_distribution<int> die(1, 6);
        while (all.size() < 2000) {
            board_array b = starting_position();
            colour_code colour = BLACK;
            while (checkers_on_board(b, WHITE) != 0 && checkers_on_board(b, BLACK) != 0) {
                const game_turn turn{b, colour, die(rng), die(rng)};
                all.push_back(turn);
                char text[80];
                const int count = counting_search(b, colour, turn.die1, turn.die2);
                checker_move m = classic_search(b, colour, turn.die1, turn.die2, count, text);
                play_move(b, m);
                colour = opponent(colour);
            }
        }
        return all;
    }();
    return turns;
}

// The two searches of each turn, as the game makes them: the count of the
// dice, then the choice of a move.
void BM_SearchGameTurns(benchmark::State& state)
{
    const std::vector<game_turn>& turns = game_turns();
    for (auto _ : state) {
        for (const game_turn& t : turns) {
            char text[80];
            const int count = counting_search(t.position, t.colour, t.die1, t.die2);
            if (count > 0)
                benchmark::DoNotOptimize(classic_search(t.position, t.colour, t.die1, t.die2, count, text));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(turns.size()));
}
BENCHMARK(BM_SearchGameTurns)->Unit(benchmark::kMillisecond);

// Loading each turn's position into the mover's board with its terms.
void BM_LoadGameTurns(benchmark::State& state)
{
    const std::vector<game_turn>& turns = game_turns();
    for (auto _ : state) {
        for (const game_turn& t : turns) {
            mover_board b;
            load_view(b, t.position, t.colour);
            benchmark::DoNotOptimize(b);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(turns.size()));
}
BENCHMARK(BM_LoadGameTurns)->Unit(benchmark::kMicrosecond);

}  // namespace
