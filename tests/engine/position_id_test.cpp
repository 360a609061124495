#include "engine/position_id.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "player/random_positions.h"
#include "test_support.h"

namespace {

// One line of tests/record/id_cases.txt: a position with the IDs GNU
// Backgammon shows for it (tests/record/check_ids.py checks them with gnubg).
struct gnubg_case {
    std::string line;
    board_array board{};
    match_key key;
    std::string position;
    std::string match;
};

colour_code side_code(char c) { return c == 'B' ? BLACK : WHITE; }

std::vector<gnubg_case> read_gnubg_cases()
{
    std::ifstream in(VELK_TESTS_DIR "/record/id_cases.txt");
    std::vector<gnubg_case> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        gnubg_case c;
        c.line = line;
        char side = 0;
        char owner = 0;
        int cube = 0;
        int d1 = 0;
        int d2 = 0;
        std::string points;
        fields >> side >> cube >> owner >> d1 >> d2 >> c.key.white_score >> c.key.black_score >> points >> c.position >>
            c.match;
        c.key.on_roll = c.key.to_act = side_code(side);
        c.key.cube_value = cube;
        c.key.cube_owner = owner == 'C' ? CUBE_CENTRED : cube_owned_by(side_code(owner));
        c.key.die1 = d1;
        c.key.die2 = d2;
        std::istringstream pairs(points);
        for (auto& p : c.board) {
            char colon = 0;
            char comma = 0;
            pairs >> p.white >> colon >> p.black >> comma;
        }
        cases.push_back(c);
    }
    return cases;
}

TEST(PositionId, StartingPositionForEitherSide)
{
    EXPECT_EQ(position_id(starting_board(), WHITE), "4HPwATDgc/ABMA");
    EXPECT_EQ(position_id(starting_board(), BLACK), "4HPwATDgc/ABMA");
}

TEST(PositionId, AsGnubgShowsThem)
{
    const std::vector<gnubg_case> cases = read_gnubg_cases();
    ASSERT_GE(cases.size(), 80u);
    for (const gnubg_case& c : cases) {
        EXPECT_EQ(position_id(c.board, c.key.on_roll), c.position) << c.line;
        EXPECT_EQ(match_id(c.key), c.match) << c.line;

        board_array read = make_board({{3, 1, 0}});
        ASSERT_EQ(read_position_id(c.position.c_str(), c.key.on_roll, read), position_id_fault::none) << c.line;
        EXPECT_EQ(read, c.board) << c.line;

        match_key key;
        ASSERT_TRUE(read_match_id(c.match.c_str(), key)) << c.line;
        EXPECT_EQ(match_id(key), c.match) << c.line;
        EXPECT_EQ(key.on_roll, c.key.on_roll) << c.line;
        EXPECT_EQ(key.cube_value, c.key.cube_value) << c.line;
        EXPECT_EQ(key.cube_owner, c.key.cube_owner) << c.line;
        EXPECT_EQ(key.white_score, c.key.white_score) << c.line;
        EXPECT_EQ(key.black_score, c.key.black_score) << c.line;
    }
}

TEST(PositionId, RoundTripOverRandomPositions)
{
    std::mt19937 rng(20240517);
    for (int n = 0; n < 20000; ++n) {
        const board_array b = random_position(rng);
        const colour_code side = (n & 1) != 0 ? BLACK : WHITE;
        const std::string id = position_id(b, side);
        ASSERT_EQ(id.size(), static_cast<std::size_t>(POSITION_ID_LENGTH));
        board_array read{};
        ASSERT_EQ(read_position_id(id.c_str(), side, read), position_id_fault::none) << id;
        ASSERT_EQ(read, b) << id;
        // Read for the other side, the same ID is the position turned round.
        ASSERT_EQ(read_position_id(id.c_str(), opponent(side), read), position_id_fault::none);
        ASSERT_EQ(read, mirror(b)) << id;
    }
}

TEST(PositionId, RefusesWhatIsNoPosition)
{
    // Sixteen White checkers on White's 6-point; a point that both sides
    // hold; too short, too long, characters outside Base64; all bits set.
    // (With at most 15 checkers a side, the 80 bits always hold them all.)
    board_array crowded = starting_board();
    crowded[6].white = 16;
    crowded[8].white = 0;
    crowded[13].white = 0;
    crowded[24].white = 0;
    board_array shared{};
    shared[10] = {2, 1, 0};
    struct refusal {
        std::string id;
        position_id_fault fault;
    };
    const refusal cases[] = {
        {position_id(crowded, WHITE), position_id_fault::too_many_checkers},
        {position_id(crowded, BLACK), position_id_fault::too_many_checkers},
        {position_id(shared, WHITE), position_id_fault::point_held_by_both},
        {"4HPwATDgc/ABM", position_id_fault::not_an_id},
        {"4HPwATDgc/ABMAA", position_id_fault::not_an_id},
        {"4HPwATDgc/AB-A", position_id_fault::not_an_id},
        {"4HPw ATDgc/ABM", position_id_fault::not_an_id},
        {"//////////////", position_id_fault::too_many_checkers},
        {"AAAAAAAAAAAAAA", position_id_fault::none},
        {"", position_id_fault::not_an_id},
    };
    for (const refusal& c : cases) {
        board_array b = starting_board();
        EXPECT_EQ(read_position_id(c.id.c_str(), WHITE, b), c.fault) << c.id;
        if (c.fault != position_id_fault::none) {
            EXPECT_EQ(b, starting_board()) << c.id;
        }
    }
}

TEST(PositionId, ShapeOfTheText)
{
    // Fourteen Base64 characters have the shape, whether or not they spell
    // a position; anything shorter, longer or outside Base64 has not.
    struct shape {
        const char* text;
        bool is_id;
    };
    const shape cases[] = {
        {"4HPwATDgc/ABMA", true},   {"//////////////", true},  {"AAAAAAAAAAAAAA", true},
        {"zz09+/zz09+/zz", true},   {"4HPwATDgc/ABM", false},  {"4HPwATDgc/ABMAA", false},
        {"4HPwATDgc/AB-A", false},  {"4HPw ATDgc/ABM", false}, {"4HPwATDgc/ABM=", false},
        {"", false},
    };
    for (const shape& c : cases)
        EXPECT_EQ(is_position_id_text(c.text), c.is_id) << '"' << c.text << '"';
}

TEST(MatchId, FieldsAndTheirLimits)
{
    match_key m;
    m.cube_value = 64;
    m.cube_owner = CUBE_BLACK;
    m.on_roll = BLACK;
    m.to_act = WHITE;
    m.double_offered = true;
    m.die1 = 2;
    m.die2 = 5;
    m.white_score = 40000;  // beyond the key's 15 bits: the most it holds
    m.black_score = -3;
    match_key read;
    ASSERT_TRUE(read_match_id(match_id(m).c_str(), read));
    EXPECT_EQ(read.cube_value, 64);
    EXPECT_EQ(read.cube_owner, CUBE_BLACK);
    EXPECT_EQ(read.on_roll, BLACK);
    EXPECT_EQ(read.to_act, WHITE);
    EXPECT_TRUE(read.double_offered);
    EXPECT_EQ(read.die1, 5);  // the higher die first
    EXPECT_EQ(read.die2, 2);
    EXPECT_EQ(read.white_score, 32767);
    EXPECT_EQ(read.black_score, 0);

    // Not a game under way: a Crawford game in money play, a game over, a
    // die of 7, a cube owner code 2, a cube of 128; and not Base64, or too
    // short.
    for (const char* id : {"8AkAAAAAAAAE", "cAoAAAAAAAAE", "cIkDAAAAAAAE", "YAkAAAAAAAAE", "dwkAAAAAAAAE",
                           "cAkAAAAAAA-E", "cAkAAAAAAAA"})
        EXPECT_FALSE(read_match_id(id, read)) << id;
}

TEST(MatchId, MatchLengthScoreAndCrawfordGame)
{
    // GNU Backgammon's ID of a match to 7 at 0-0, White on roll.
    match_key read;
    ASSERT_TRUE(read_match_id("cAngAAAAAAAE", read));
    EXPECT_EQ(read.match_length, 7);
    EXPECT_FALSE(read.crawford);

    struct score_case {
        int length;
        int white;
        int black;
        bool crawford;
        bool playable;
    };
    const score_case cases[] = {
        {7, 6, 3, true, true},    {7, 2, 6, true, true},   {7, 6, 5, false, true},  // after the Crawford game
        {7, 5, 3, true, false},  // a Crawford game with nobody one away
        {7, 7, 3, false, false}, {5, 2, 9, false, false},  // a score at or past the length
        {0, 40, 3, true, false},  // no Crawford game in money play
        {1, 0, 0, false, true},   {99, 98, 0, true, true},
    };
    for (const score_case& c : cases) {
        match_key m;
        m.match_length = c.length;
        m.white_score = c.white;
        m.black_score = c.black;
        m.crawford = c.crawford;
        match_key back;
        ASSERT_EQ(read_match_id(match_id(m).c_str(), back), c.playable) << c.length << " " << c.white << "-" << c.black;
        if (c.playable) {
            EXPECT_EQ(back.match_length, c.length);
            EXPECT_EQ(back.white_score, c.white);
            EXPECT_EQ(back.black_score, c.black);
            EXPECT_EQ(back.crawford, c.crawford);
        }
    }
}

// A match's key carries its length, the score and the Crawford flag. The
// IDs are those GNU Backgammon 1.07 shows after `new match 7`, `set score`,
// `set crawford on` (or `set postcrawford on`), `set turn` and `set cube`.
TEST(MatchId, MatchesCarryTheirLengthScoreAndCrawfordFlag)
{
    const struct {
        const char* name;
        colour_code on_roll;
        int cube_value;
        cube_owner_code owner;
        std::int32_t white;
        std::int32_t black;
        bool crawford;
        const char* id;
    } cases[] = {
        {"the Crawford game at 6-2, Black on roll", BLACK, 1, CUBE_CENTRED, 6, 2, true, "8AngAGAAEAAE"},
        {"after it at 6-4, White on roll, Black holding 2", WHITE, 2, CUBE_BLACK, 6, 4, false, "EQHgAGAAIAAE"},
    };
    for (const auto& c : cases) {
        match_key m;
        m.on_roll = m.to_act = c.on_roll;
        m.cube_value = c.cube_value;
        m.cube_owner = c.owner;
        m.white_score = c.white;
        m.black_score = c.black;
        m.match_length = 7;
        m.crawford = c.crawford;
        EXPECT_EQ(match_id(m), c.id) << c.name;
    }
}

}  // namespace

