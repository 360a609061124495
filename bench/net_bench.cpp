// Speed of the network players: network evaluations per second on the
// positions its searches score (on the fast path and the portable one, and
// the encoding alone), and a whole move, in the worst case (Black 1-1 with
// checkers spread over seven points) and an opening one; the same moves and
// a cube decision for level 3.
#include <benchmark/benchmark.h>

#include <vector>

#include "player/net.h"
#include "toolkit/net_moves.h"
#include "player/net_lookahead.h"
#include "player/net_player.h"
#include "player/search.h"
#include "toolkit/tool_game.h"

namespace {

// The level-2 player, keeping every position a roll reaches before it
// moves, seen by the side on roll next, as its search sees them.
class position_keeper final : public forwarding_player {
public:
    position_keeper(computer_player& mover, std::vector<net_position>& kept) : forwarding_player(mover), kept_(kept) {}

    checker_move choose_move(const board_array& position, colour_code colour, int die1, int die2, int count,
                             bool first_turn, char* text, const search_hooks& hooks = {}) override
    {
        for (const board_array& reached : finder_.find(position, colour, die1, die2).positions)
            kept_.push_back(net_position_of(reached, opponent(colour)));
        return forwarding_player::choose_move(position, colour, die1, die2, count, first_turn, text, hooks);
    }

private:
    std::vector<net_position>& kept_;
    position_finder finder_;
};

// The positions level 2 scores in a few games against itself.
std::vector<net_position> scored_positions()
{
    std::vector<net_position> out;
    network_player network;
    position_keeper player(network, out);
    net_rng dice{2026};
    for (int game = 0; game < 4; ++game)
        tool_game(player, player, dice);
    return out;
}

void evaluations(benchmark::State& state, net_path path)
{
    if (!net_path_available(path)) {
        state.SkipWithError("this processor lacks the path");
        return;
    }
    const std::vector<net_position> positions = scored_positions();
    for (auto _ : state)
        for (const net_position& p : positions)
            benchmark::DoNotOptimize(evaluate(shipped_weights(), p, path));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(positions.size()));
    state.counters["positions"] = static_cast<double>(positions.size());
}

void BM_NetEvaluationsFast(benchmark::State& state) { evaluations(state, fastest_net_path()); }
BENCHMARK(BM_NetEvaluationsFast)->Unit(benchmark::kMicrosecond);

void BM_NetEvaluationsPortable(benchmark::State& state) { evaluations(state, net_path::portable); }
BENCHMARK(BM_NetEvaluationsPortable)->Unit(benchmark::kMicrosecond);

// The layers alone, on inputs encoded beforehand.
void BM_NetLayersFast(benchmark::State& state)
{
    std::vector<net_inputs> inputs;
    for (const net_position& p : scored_positions())
        inputs.push_back(encode(p));
    for (auto _ : state)
        for (const net_inputs& in : inputs)
            benchmark::DoNotOptimize(evaluate_activity(shipped_weights(), in));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(inputs.size()));
}
BENCHMARK(BM_NetLayersFast)->Unit(benchmark::kMicrosecond);

void BM_NetEncodings(benchmark::State& state)
{
    const std::vector<net_position> positions = scored_positions();
    for (auto _ : state)
        for (const net_position& p : positions)
            benchmark::DoNotOptimize(encode(p));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(positions.size()));
}
BENCHMARK(BM_NetEncodings)->Unit(benchmark::kMicrosecond);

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
    const int count = counting_search(board, BLACK, 1, 1);
    char text[80];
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

// The level-3 move: level 2's ranking, then one ply deeper for a shortlist
// of the given size (the default is 5); at most 100 ms.
void choose_lookahead(benchmark::State& state, const board_array& board, int die1, int die2)
{
    const int count = counting_search(board, BLACK, die1, die2);
    char text[80];
    lookahead_player player(lookahead_filter{static_cast<int>(state.range(0)), 0.16f});
    for (auto _ : state) {
        player.choose_move(board, BLACK, die1, die2, count, false, text);
        benchmark::DoNotOptimize(text);
    }
    state.counters["shortlisted"] = player.shortlisted();
}

void BM_LookaheadMoveSevenPoints11(benchmark::State& state) { choose_lookahead(state, seven_points(), 1, 1); }
BENCHMARK(BM_LookaheadMoveSevenPoints11)->Arg(1)->Arg(3)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);

// Both sides spread, so that the opponent's replies are many too.
board_array both_spread()
{
    board_array b = seven_points();
    for (const int p : {22, 23, 24})
        b[p].white = 0;
    for (const int p : {24, 22, 20, 18, 16, 13})
        b[p].white = 2;
    b[12].white = 3;
    return b;
}

void BM_LookaheadMoveBothSpread11(benchmark::State& state) { choose_lookahead(state, both_spread(), 1, 1); }
BENCHMARK(BM_LookaheadMoveBothSpread11)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_LookaheadMoveStart31(benchmark::State& state) { choose_lookahead(state, starting_position(), 3, 1); }
BENCHMARK(BM_LookaheadMoveStart31)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);

// A cube decision: the doubler's chances one ply deep, 21 level-2 moves.
void BM_LookaheadDoubleSevenPoints(benchmark::State& state)
{
    const board_array board = seven_points();
    lookahead_player player;
    for (auto _ : state)
        benchmark::DoNotOptimize(player.wants_double(board, BLACK, CUBE_CENTRED, 1));
}
BENCHMARK(BM_LookaheadDoubleSevenPoints)->Unit(benchmark::kMillisecond);

}  // namespace
