// The level-2 network: its view of a position and its mirror, the positions a
// roll reaches against the candidates of the move search, the shipped
// weights, and a short training run that learns.
#include "player/net.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../test_support.h"
#include "toolkit/net_moves.h"
#include "toolkit/net_train.h"
#include "player/search.h"
#include "reference_search.h"
#include "net_test_support.h"
#include "random_positions.h"
#include "screen/console.h"

namespace {

// Tests the network from its inputs up to its training. Encoding and evaluation are checked on
// hand-made and mirrored positions, the finder's positions against those of the reference search,
// and training by its scoring, its single updates, its repeatability and its gain in play. The
// search tests pass their results through the globals searched and searching_for, which
// positions_of_search sets anew before each walk, and compare sorted lists of boards. Mirrored
// positions must agree in each byte of their outputs, so they are compared with memcmp and not
// with a tolerance.
bool same_bits(const net_outputs& a, const net_outputs& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }

std::unique_ptr<net_weights> random_weights(std::uint64_t seed)
{
    auto w = std::make_unique<net_weights>();
    initial_weights(*w, seed, 0.5f);
    return w;
}

TEST(NetView, MirrorGivesBitIdenticalOutputs)
{
    std::mt19937 rng(19);
    const auto w = random_weights(7);
    for (int i = 0; i < 500; ++i) {
        const board_array b = random_position(rng);
        for (const colour_code side : {BLACK, WHITE}) {
            const colour_code other = opponent(side);
            // Equal views come first and stop the test if they differ, since outputs of different
            // inputs would tell nothing about the evaluation. Random and shipped weights are both
            // tried, so the result does not hang on one set of weights.
            ASSERT_EQ(net_position_of(b, side), net_position_of(mirror(b), other));
            EXPECT_TRUE(same_bits(evaluate(*w, net_position_of(b, side)), evaluate(*w, net_position_of(mirror(b), other))));
            EXPECT_TRUE(same_bits(evaluate(shipped_weights(), net_position_of(b, side)),
                                  evaluate(shipped_weights(), net_position_of(mirror(b), other))));
        }
    }
}

TEST(NetView, EncodingCountsCheckersPerPointBarAndOff)
{
    board_array b{};
    b[0].black = 2;   // Black's bar
    b[3].black = 1;
    b[20].black = 5;  // 5 - 3 = 2 beyond three: (5 - 3) / 2
    b[22].white = 3;  // White's point 3
    // From Black's side, point p starts at index (p - 1) * 4, so point 20 starts at 76. White's
    // checkers follow from NET_SIDE_INPUTS on, with points counted from White's side: board point
    // 22 is 25 - 22 = 3. Indexes 96 and 97 of a side hold its bar and its checkers off.
    const net_inputs in = encode(net_position_of(b, BLACK));
    std::vector<std::pair<int, float>> got;
    for (int k = 0; k < in.count; ++k)
        got.emplace_back(in.index[k], in.value[k]);
    const int white_base = NET_SIDE_INPUTS;
    // The order counts, as the lists are compared item by item. Inputs that are zero have no
    // entry: White has nothing on the bar, so white_base + 96 is missing. Checkers off are what is
    // left of fifteen: 15 - 2 - 1 - 5 = 7 for Black and 15 - 3 = 12 for White.
    const std::vector<std::pair<int, float>> expected = {
        {(3 - 1) * 4, 1.0f},
        {(20 - 1) * 4, 1.0f}, {(20 - 1) * 4 + 1, 1.0f}, {(20 - 1) * 4 + 2, 1.0f}, {(20 - 1) * 4 + 3, 1.0f},
        {96, 1.0f},          // two on the bar
        {97, 7.0f / 15.0f},  // seven off
        {white_base + (3 - 1) * 4, 1.0f}, {white_base + (3 - 1) * 4 + 1, 1.0f}, {white_base + (3 - 1) * 4 + 2, 1.0f},
        {white_base + 97, 12.0f / 15.0f},
    };
    EXPECT_EQ(got, expected);
}

TEST(NetView, EquityOfTheOtherSideIsTheNegative)
{
    const net_outputs o{0.6f, 0.25f, 0.05f, 0.1f, 0.01f};
    // With these outputs the equity is 0.2 + 0.25 + 0.05 - 0.1 - 0.01 = 0.39, so the other side
    // must see -0.39.
    EXPECT_FLOAT_EQ(cubeless_equity(o), 2 * 0.6f - 1 + 0.25f + 0.05f - 0.1f - 0.01f);
    EXPECT_FLOAT_EQ(cubeless_equity(other_side_view(o)), -cubeless_equity(o));
    // This comparison has no tolerance: changing sides twice must give back the same floats.
    EXPECT_EQ(other_side_view(other_side_view(o)), o);
}

TEST(NetWeights, ShippedWeightsMatchTheTrainersChecksum)
{
    // New weights need their new checksum beside them, or this fails.
    EXPECT_EQ(weights_checksum(shipped_weights()), shipped_checksum());
}

// The positions of every candidate the plain move search scores, as live
// boards: a hit blot stands on its owner's bar.
std::vector<board_array> searched;
// The callback receives the scratch board but not the mover, and live_form needs the mover to know
// whose bar a hit checker goes to. It must be set before the search starts.
colour_code searching_for;

// Gives each candidate the same score, because only the boards are wanted here and the chosen move
// is thrown away.
int record_candidate(const board_array& scratch, int)
{
    searched.push_back(live_form(scratch, searching_for));
    return 0;
}

// What the search and the finder are compared by: count is the number of dice the roll lets the
// mover play, 0 when nothing moves.
struct search_positions {
    int count;
    std::vector<board_array> positions;  // sorted, each once
};

search_positions positions_of_search(const board_array& b, colour_code colour, int die1, int die2)
{
    searched.clear();
    searching_for = colour;
    int count = 0;
    char text[80] = "";
    // This pass works out count, which the second pass takes as its input, so the two cannot
    // change places.
    reference_search(b, colour, die1, die2, COUNT_DICE, count, text, record_candidate);
    // With no playable die the position stays as it is, and the finder reports it as the one
    // position reached. The board is therefore added by hand to match.
    if (count > 0)
        reference_search(b, colour, die1, die2, CHOOSE_MOVE, count, text, record_candidate);
    else
        searched.push_back(b);
    // Playing the dice in another order can end on the same board, so the search's list needs its
    // duplicates removed.
    return {count, sorted_unique(searched)};
}

search_positions positions_of_finder(position_finder& finder, const board_array& b, colour_code colour, int die1, int die2)
{
    const reachable_positions& r = finder.find(b, colour, die1, die2);
    // The finder hands out a const reference, so the list is copied before sorting. Sorting puts
    // equal boards side by side for adjacent_find, which reports duplicates; sorted_unique would
    // hide them.
    std::vector<board_array> positions = r.positions;
    std::sort(positions.begin(), positions.end(), board_less);
    EXPECT_EQ(std::adjacent_find(positions.begin(), positions.end()), positions.end()) << "a position came twice";
    return {r.dice_used, positions};
}

// Occupied points only, as point:white,black.
std::string compact(const board_array& b)
{
    std::ostringstream s;
    for (int i = 0; i < BOARD_POINTS; ++i)
        if (b[i].white != 0 || b[i].black != 0 || b[i].hits != 0)
            s << " " << i << ":" << b[i].white << "," << b[i].black;
    return s.str();
}

std::string compact(const std::vector<board_array>& boards)
{
    std::ostringstream s;
    for (const board_array& b : boards)
        s << "\n " << compact(b);
    return s.str();
}

std::vector<board_array> only_in(const search_positions& a, const search_positions& b)
{
    std::vector<board_array> out;
    // set_difference needs both lists sorted by the same board_less, which both helpers that fill
    // search_positions see to.
    std::set_difference(a.positions.begin(), a.positions.end(), b.positions.begin(), b.positions.end(),
                        std::back_inserter(out), board_less);
    return out;
}

TEST(NetMoves, ReachTheSearchsCandidatePositionsOnRandomBoards)
{
    fresh_console();
    std::mt19937 rng(2024);
    position_finder finder;
    int hits = 0;
    int entries = 0;
    int bear_offs = 0;
    for (int i = 0; i < 2000; ++i) {
        const auto [b, colour, die1, die2] = next_random_roll(rng, i);
        const search_positions expected = positions_of_search(b, colour, die1, die2);
        const search_positions got = positions_of_finder(finder, b, colour, die1, die2);
        // The dice count is checked before the boards, so a wrong count shows as such and not as a
        // long list of differing positions.
        ASSERT_EQ(got.count, expected.count) << "roll " << die1 << "-" << die2;
        ASSERT_EQ(got.positions, expected.positions)
            << "roll " << die1 << "-" << die2 << " from " << compact(b) << "\nonly found: " << compact(only_in(got, expected))
            << "\nonly searched: " << compact(only_in(expected, got));
        const colour_code other = opponent(colour);
        const int own_bar = colour == BLACK ? BLACK_BAR : WHITE_BAR;
        const int other_bar = colour == BLACK ? WHITE_BAR : BLACK_BAR;
        for (const board_array& p : got.positions) {
            // These tallies count positions reached, not steps: a hit shows as more checkers on
            // the opponent's bar, an entry as fewer on the mover's own bar, and a bear-off as a
            // smaller total for the mover over all points and bars.
            hits += count_of(p[other_bar], other) > count_of(b[other_bar], other);
            entries += count_of(p[own_bar], colour) < count_of(b[own_bar], colour);
            int before = 0;
            int after = 0;
            for (int k = 0; k < BOARD_POINTS; ++k) {
                before += count_of(b[k], colour);
                after += count_of(p[k], colour);
            }
            bear_offs += after < before;
        }
    }
    // The random boards reach every kind of step.
    EXPECT_GT(hits, 100);
    EXPECT_GT(entries, 100);
    EXPECT_GT(bear_offs, 100);
}

// Each point is written as its number, White's checkers, then Black's. Points 0 and 25 are the
// bars of Black and White.
struct reach_case {
    const char* name;
    std::vector<point_setup> points;
    colour_code colour;
    int die1, die2;
    int dice_used;
    std::vector<std::vector<point_setup>> positions;  // in any order
};

TEST(NetMoves, KnownRolls)
{
    // White's 4-6 shows why a roll can give three boards. 24 to 20 hits, and the same checker goes
    // on to 14, or the other one goes to 18; by 24 to 18 to 14 the blot on 20 is passed and stays.
    // In the case with either die, the checker on 10 reaches 12 or 15, but the other die then
    // leads to the blocked 17 both ways.
    const std::vector<reach_case> cases = {
        {"the 5 enters, then the 3 moves on",
         {{0, 0, 1}, {12, 0, 14}, {3, 2, 0}, {24, 13, 0}}, BLACK, 3, 5, 2,
         {{{5, 0, 1}, {12, 0, 13}, {15, 0, 1}, {3, 2, 0}, {24, 13, 0}},
          {{8, 0, 1}, {12, 0, 14}, {3, 2, 0}, {24, 13, 0}}}},
        {"two on the bar and only the 5 enters",
         {{0, 0, 2}, {12, 0, 13}, {3, 2, 0}, {24, 13, 0}}, BLACK, 3, 5, 1,
         {{{0, 0, 1}, {5, 0, 1}, {12, 0, 13}, {3, 2, 0}, {24, 13, 0}}}},
        {"only one die can be played: either",
         {{10, 0, 1}, {24, 0, 14}, {13, 2, 0}, {14, 2, 0}, {16, 2, 0}, {17, 2, 0}, {18, 2, 0}, {19, 2, 0}, {1, 3, 0}},
         BLACK, 2, 5, 1,
         {{{12, 0, 1}, {24, 0, 14}, {13, 2, 0}, {14, 2, 0}, {16, 2, 0}, {17, 2, 0}, {18, 2, 0}, {19, 2, 0}, {1, 3, 0}},
          {{15, 0, 1}, {24, 0, 14}, {13, 2, 0}, {14, 2, 0}, {16, 2, 0}, {17, 2, 0}, {18, 2, 0}, {19, 2, 0}, {1, 3, 0}}}},
        {"bearing off from the farthest point, one position for both orders",
         {{20, 0, 13}, {22, 0, 2}, {1, 15, 0}}, BLACK, 6, 5, 2,
         {{{20, 0, 11}, {22, 0, 2}, {1, 15, 0}}}},
        {"White hits a blot, which goes to Black's bar",
         {{24, 2, 0}, {20, 0, 1}, {1, 0, 14}}, WHITE, 4, 6, 2,
         {{{24, 1, 0}, {14, 1, 0}, {0, 0, 1}, {1, 0, 14}},
          {{20, 1, 0}, {18, 1, 0}, {0, 0, 1}, {1, 0, 14}},
          {{24, 1, 0}, {14, 1, 0}, {20, 0, 1}, {1, 0, 14}}}},
        {"shut out on the bar: nothing moves",
         {{0, 0, 1}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0}, {6, 2, 0}, {12, 0, 14}}, BLACK, 6, 6, 0,
         {{{0, 0, 1}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0}, {6, 2, 0}, {12, 0, 14}}}},
    };
    position_finder finder;
    for (const reach_case& c : cases) {
        std::vector<board_array> expected;
        for (const auto& p : c.positions) {
            board_array b{};
            for (const point_setup& s : p) {
                b[s.point].white += s.white;
                b[s.point].black += s.black;
            }
            expected.push_back(b);
        }
        // The cases list their positions in no fixed order, while positions_of_finder returns them
        // sorted.
        std::sort(expected.begin(), expected.end(), board_less);
        board_array start{};
        for (const point_setup& s : c.points) {
            start[s.point].white = s.white;
            start[s.point].black = s.black;
        }
        const search_positions got = positions_of_finder(finder, start, c.colour, c.die1, c.die2);
        EXPECT_EQ(got.count, c.dice_used) << c.name;
        EXPECT_EQ(got.positions, expected) << c.name;
    }
}

TEST(NetTraining, PointsAsVelkScoresThem)
{
    struct points_case {
        const char* name;
        board_array b;
        colour_code winner;
        int points;
    };
    // Each board holds the loser's checkers alone. A loser's checker on the bar or in the winner's
    // home makes 3 points even when others are off, as the case with four checkers left shows;
    // otherwise fifteen on the board make 2, and fewer make 1. Black's home is 19 to 24 and
    // White's 1 to 6.
    const std::vector<points_case> cases = {
        {"single: the loser has borne off", make_board({{1, 10, 0}}), BLACK, 1},
        {"gammon: all fifteen on the board", make_board({{7, 15, 0}}), BLACK, 2},
        {"backgammon: one in the winner's home", make_board({{7, 14, 0}, {19, 1, 0}}), BLACK, 3},
        {"backgammon: one on the bar though some are off", make_board({{25, 1, 0}, {2, 3, 0}}), BLACK, 3},
        {"White wins a gammon", make_board({{19, 0, 15}}), WHITE, 2},
        {"White wins a backgammon", make_board({{6, 0, 1}, {20, 0, 2}}), WHITE, 3},
        {"White wins a single", make_board({{20, 0, 2}}), WHITE, 1},
    };
    for (const points_case& c : cases)
        EXPECT_EQ(points_won(c.b, c.winner), c.points) << c.name;
}

TEST(NetTraining, UpdatesMoveTheOutputsTowardsTheTarget)
{
    const auto w = random_weights(3);
    const net_inputs in = encode(net_position_of(starting_board(), BLACK));
    // Two outputs are pulled towards 1 and three towards 0, so the updates must work in both
    // directions.
    const net_outputs target{1.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    // The sum of squared differences over the outputs, evaluated afresh at each call so that it
    // sees the weights as last updated.
    auto error = [&] {
        const net_outputs o = evaluate_activity(*w, in).out;
        float e = 0.0f;
        for (int k = 0; k < NET_OUTPUTS; ++k)
            e += (target[k] - o[k]) * (target[k] - o[k]);
        return e;
    };
    float last = error();
    for (int i = 0; i < 20; ++i) {
        td_update(*w, in, target, 0.1f);
        const float now = error();
        // The error must fall at each of the 20 steps, not just overall, so a step that overshoots
        // the target fails even if later ones make up for it.
        EXPECT_LT(now, last);
        last = now;
    }
}

TEST(NetTraining, TheSameSeedGivesTheSameWeights)
{
    // One seed feeds both the starting weights and the trainer's random numbers. Equal checksums
    // for two runs with seed 5 also need train_games to carry nothing over from one run to the
    // next.
    auto train = [](std::uint64_t seed) {
        const auto w = std::make_unique<net_weights>();
        initial_weights(*w, seed);
        trainer t{*w, net_rng{seed}};
        train_games(t, 30, 0.1f);
        return weights_checksum(*w);
    };
    EXPECT_EQ(train(5), train(5));
    EXPECT_NE(train(5), train(6));
}

TEST(NetTraining, AFewHundredGamesImproveOnTheUntrainedNetwork)
{
    fresh_console();
    const auto w = std::make_unique<net_weights>();
    initial_weights(*w, 11);
    // Both matches get the same last two arguments, so the weights are what differs between them.
    // This one must be played before training, since the trainer changes the same weights in
    // place.
    const pair_score before = net_against_classic(*w, 60, 99);
    trainer t{*w, net_rng{12}};
    train_games(t, 500, 0.1f);
    const pair_score after = net_against_classic(*w, 60, 99);
    // Asks for a clear margin, not just any gain: from -1.5 a game before training, the result
    // must rise above -1.1.
    EXPECT_GT(after.per_game, before.per_game + 0.4) << "before " << before.per_game << ", after " << after.per_game;
}

}  // namespace
