// Speed of the level-2 player: one network evaluation, and a whole move in
// the worst case (Black 1-1 with checkers spread over seven points).
#include <benchmark/benchmark.h>

#include "player/net.h"
#include "toolkit/net_moves.h"
#include "player/net_player.h"
#include "player/search.h"
#include "toolkit/net_train.h"

namespace {

board_array seven_points()
{
    board_array b{};
    for (const int p : {1, 3, 5, 7, 9, 11})
        b[p].black = 2;
    b[14].black = 3;
    b[22].white = 5;
    b[23].white = 5;
    b[24].white = 5;
    return b;
}

void BM_NetEvaluateStart(benchmark::State& state)
{
    const net_position p = net_position_of(starting_position(), BLACK);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(evaluate(shipped_weights(), p));
    }
}
BENCHMARK(BM_NetEvaluateStart);

void BM_NetPositionsSevenPoints11(benchmark::State& state)
{
    const board_array b = seven_points();
    position_finder finder;
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.find(b, BLACK, 1, 1).positions.size());
    state.counters["positions"] = static_cast<double>(finder.find(b, BLACK, 1, 1).positions.size());
}
BENCHMARK(BM_NetPositionsSevenPoints11)->Unit(benchmark::kMicrosecond);

// The level-2 move as the game asks for it: over 4,000 candidates of the
// move search, 400 distinct positions scored by the network. At most 10 ms.
void BM_NetMoveSevenPoints11(benchmark::State& state)
{
    const board_array board = seven_points();
    int count = 0;
    char text[80];
    search_black(board, 1, 1, COUNT_DICE, count, text);
    network_player player;
    for (auto _ : state) {
        player.choose_move(board, BLACK, 1, 1, count, false, text);
        benchmark::DoNotOptimize(text);
    }
    state.counters["positions"] = player.positions_scored();
}
BENCHMARK(BM_NetMoveSevenPoints11)->Unit(benchmark::kMicrosecond);

void BM_NetMoveStart31(benchmark::State& state)
{
    const board_array board = starting_position();
    char text[80];
    network_player player;
    for (auto _ : state) {
        player.choose_move(board, BLACK, 3, 1, 2, false, text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NetMoveStart31)->Unit(benchmark::kMicrosecond);

}  // namespace
