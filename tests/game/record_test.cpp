#include "game/record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game_codes.h"
#include "engine/table.h"
#include "ui/notation.h"

#include "test_support.h"

namespace {

// A line's left column: its number, the record and a space.
std::string left_column(int line, const std::string& record)
{
    char text[80];
    std::snprintf(text, sizeof text, "%3d) %-27s ", line, record.c_str());
    return text;
}

// A game's record and the position it has reached. A roll's move, written
// in velk's notation, is played on the position as the game plays it, so
// that its steps carry their hits.
struct replay {
    game_record g;
    board_array position = starting_board();

    void roll(colour_code side, int die1, int die2, const char* text)
    {
        checker_move m{side, 0, {}};
        if (*text != '\0') {
            EXPECT_TRUE(read_move_quietly(side, text, m)) << text;
        }
        m.side = side;
        play_move(position, m);
        record_event(g, roll_event{side, die1, die2, m});
    }
};

// The one record that a roll by `side` writes, read from its column.
std::string roll_record(const board_array& b, colour_code side, int die1, int die2, const char* move)
{
    replay r{game_record{}, b};
    game_record& g = r.g;
    g.slot = code_of(side);  // the side's own column on the first line
    r.roll(side, die1, die2, move);
    if (side == BLACK) {
        EXPECT_EQ(g.text.back(), '\n');
        return g.text.substr(0, g.text.size() - 1);
    }
    EXPECT_EQ(g.text.size(), 33u) << g.text;
    return g.text.substr(5, 27);
}

TEST(MatchRecord, MovesAsSingleStepsInTheMoversOwnNumbering)
{
    board_array white_on_bar = starting_board();
    white_on_bar[24].white = 1;
    white_on_bar[25].white = 1;
    const board_array white_hits = make_board({{8, 1, 0}, {10, 2, 0}, {13, 2, 0}, {5, 0, 1}, {22, 0, 2}});
    const board_array black_hits = make_board({{12, 0, 1}, {22, 0, 2}, {14, 1, 0}, {17, 1, 0}, {6, 5, 0}});
    const board_array black_on_bar = make_board({{0, 0, 1}, {12, 0, 2}, {3, 1, 0}, {6, 5, 0}});
    const board_array white_home = make_board({{1, 2, 0}, {3, 3, 0}, {5, 1, 0}, {20, 0, 4}});
    const board_array black_home = make_board({{22, 0, 2}, {24, 0, 1}, {3, 5, 0}});
    struct move_case {
        const char* name;
        board_array board;
        colour_code side;
        int die1, die2;
        const char* move;
        const char* record;
    };
    const move_case cases[] = {
        {"white opening", starting_board(), WHITE, 3, 1, "8/3 6/1", "31: 8/5 6/5 "},
        {"black, the higher die first", starting_board(), BLACK, 4, 5, "12/5 12/4", "54: 13/8 13/9 "},
        {"doubles", starting_board(), BLACK, 5, 5, "12/5/5 12/5/5", "55: 13/8 8/3 13/8 8/3"},
        {"one checker twice", starting_board(), WHITE, 6, 5, "24/6/5", "65: 24/18 18/13 "},
        {"white enters", white_on_bar, WHITE, 4, 2, "b/4 13/2", "42: 25/21 13/11 "},
        {"white enters, the bar by number", white_on_bar, WHITE, 4, 2, "25/4 13/2", "42: 25/21 13/11 "},
        {"black enters and hits, capital b", black_on_bar, BLACK, 3, 1, "B/3 12/1", "31: 25/22* 13/12 "},
        {"black enters, b and a space", black_on_bar, BLACK, 5, 1, "b 5 12/1", "51: 25/20 13/12 "},
        {"a hit, then onto the same point", white_hits, WHITE, 5, 3, "8/3 10/5", "53: 8/5* 10/5 "},
        {"one checker hits twice", black_hits, BLACK, 3, 2, "12/2/3", "32: 13/11* 11/8* "},
        {"white bears off", white_home, WHITE, 6, 3, "5/6 3/3", "63: 5/0 3/0 "},
        {"black bears off exactly", black_home, BLACK, 3, 1, "22/3 24/1", "31: 3/0 1/0 "},
        {"only one die playable, the smaller", starting_board(), WHITE, 6, 1, "6/1", "61: 6/5 "},
        {"no move", starting_board(), BLACK, 6, 4, "", "64: "},
    };
    for (const move_case& c : cases) {
        std::string column = c.record;
        if (c.side == WHITE)
            column.resize(27, ' ');  // the left column's width
        EXPECT_EQ(roll_record(c.board, c.side, c.die1, c.die2, c.move), column) << c.name;
    }
}

// Plays `moves` ("13/11 24/23", GNU Backgammon's notation for `side`) back
// into velk's notation: start points on velk's board and dice. A checker
// borne off with a larger die takes the smallest die left that is larger.
std::string velk_move(colour_code side, int die1, int die2, const std::string& moves)
{
    std::vector<int> dice = die1 == die2 ? std::vector<int>(4, die1) : std::vector<int>{die1, die2};
    std::istringstream steps(moves);
    std::string step;
    std::string out;
    while (steps >> step) {
        int from = 0;
        int to = 0;
        std::sscanf(step.c_str(), "%d/%d", &from, &to);
        int die = from - to;
        if (to == 0) {
            std::sort(dice.begin(), dice.end());
            for (int d : dice)
                if (d >= from) {
                    die = d;
                    break;
                }
        }
        dice.erase(std::find(dice.begin(), dice.end(), die));
        const int start = side == WHITE ? from : 25 - from;
        char group[16];
        std::snprintf(group, sizeof group, "%s%d/%d", out.empty() ? "" : " ", start, die);
        out += group;
    }
    return out;
}

// The events of one record of a GNU Backgammon match file column.
void replay_record(replay& r, colour_code side, std::string record)
{
    game_record& g = r.g;
    static const std::regex roll(R"(^(\d)(\d): ?(.*)$)");
    static const std::regex wins(R"(^Wins (\d+) points?$)");
    while (!record.empty() && record.back() == ' ')
        record.pop_back();
    while (!record.empty() && record.front() == ' ')
        record.erase(0, 1);
    std::smatch m;
    if (record.empty())
        return;
    if (std::regex_match(record, m, roll)) {
        const int d1 = std::stoi(m[1]);
        const int d2 = std::stoi(m[2]);
        const std::string move = velk_move(side, d1, d2, m[3]);
        r.roll(side, d1, d2, move.c_str());
    } else if (record.rfind("Doubles", 0) == 0) {
        record_event(g, double_event{side});
    } else if (record == "Takes") {
        record_event(g, answer_event{side, true});
    } else if (record.rfind("Drops", 0) == 0) {
        record_event(g, answer_event{side, false});
        replay_record(r, side == WHITE ? BLACK : WHITE, record.substr(5));
    } else if (std::regex_match(record, m, wins)) {
        record_event(g, win_event{side, std::stoi(m[1])});
    } else {
        ADD_FAILURE() << "unknown record " << record;
    }
}

// A match that GNU Backgammon played against itself and exported (four
// games: doubles taken and dropped by either side, hits, entries from the
// bar, a dance, bearing off, wins by either side), played back through the
// events: the record is the same, byte for byte.
TEST(MatchRecord, WritesWhatGnubgExportsForTheSameGames)
{
    std::ifstream in(VELK_TESTS_DIR "/record/gnubg_export.mat");
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string expected = whole.str();
    ASSERT_FALSE(expected.empty());

    std::istringstream lines(expected);
    std::string line;
    std::string written;
    replay r;
    int game = 0;
    while (std::getline(lines, line)) {
        if (line.rfind(" Game ", 0) == 0) {
            if (game > 0)
                written += record_text(r.g);
            int white = 0;
            int black = 0;
            std::getline(lines, line);
            std::sscanf(line.c_str(), " White : %d Black : %d", &white, &black);
            record_event(r.g, ++game, game_start_event{white, black});
            r.position = starting_board();
            continue;
        }
        const std::size_t bracket = line.find(')');
        const bool numbered = bracket != std::string::npos && bracket < 4;
        const std::string left = numbered ? line.substr(5, 28) : line.substr(0, std::min<std::size_t>(line.size(), 33));
        const std::string right = line.size() > 33 ? line.substr(33) : "";
        replay_record(r, WHITE, left);
        replay_record(r, BLACK, right);
    }
    written += record_text(r.g);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(game, 4);
}

// The lines that end a game, in the winner's column, and where a game ends
// that is not finished.
TEST(MatchRecord, EndsOfGames)
{
    auto opened = [] {
        replay r;
        record_event(r.g, 3, game_start_event{4, 11});
        r.roll(BLACK, 6, 2, "1/6 12/2");
        return r;
    };
    const std::string head = " Game 3\n White : 4" + std::string(22, ' ') + "Black : 11\n" + left_column(1, "") +
                             "62: 24/18 13/11 \n";
    const std::string black_wins = std::string(34, ' ') + "Wins ";
    const std::string white_wins = std::string(6, ' ') + "Wins ";
    struct end_case {
        const char* name;
        void (*events)(replay&);
        std::string tail;
    };
    const end_case cases[] = {
        {"White quits", [](replay& r) { record_event(r.g, win_event{BLACK, 1}); }, black_wins + "1 point\n\n"},
        {"Black quits after White's move",
         [](replay& r) {
             r.roll(WHITE, 3, 1, "8/3 6/1");
             record_event(r.g, win_event{WHITE, 4});
         },
         left_column(2, "31: 8/5 6/5 ") + "\n" + white_wins + "4 points\n\n"},
        {"White doubles, Black drops",
         [](replay& r) {
             record_event(r.g, double_event{WHITE});
             record_event(r.g, answer_event{BLACK, false});
             record_event(r.g, win_event{WHITE, 1});
         },
         left_column(2, " Doubles => 2") + " Drops\n" + white_wins + "1 point\n\n"},
        {"White is shut out, Black doubles and takes, White drops",
         [](replay& r) {
             record_event(r.g, shut_out_event{WHITE});
             record_event(r.g, double_event{BLACK});
             record_event(r.g, answer_event{WHITE, true});
             r.roll(BLACK, 2, 1, "12/2 12/1");
             record_event(r.g, double_event{WHITE});
             record_event(r.g, answer_event{BLACK, false});
             record_event(r.g, win_event{WHITE, 2});
         },
         left_column(2, "66: ") + " Doubles => 2\n" + left_column(3, " Takes") + "21: 13/11 13/12 \n" +
             left_column(4, " Doubles => 4") + " Drops\n" + white_wins + "2 points\n\n"},
        {"Black doubles, White drops",
         [](replay& r) {
             r.roll(WHITE, 4, 3, "24/4 24/3");
             record_event(r.g, double_event{BLACK});
             record_event(r.g, answer_event{WHITE, false});
             record_event(r.g, win_event{BLACK, 1});
         },
         left_column(2, "43: 24/20 24/21 ") + " Doubles => 2\n" +
             left_column(3, " Drops" + std::string(23, ' ') + "Wins 1 point") + "\n\n"},
        {"unfinished after White's move",
         [](replay& r) { r.roll(WHITE, 5, 5, "13/5/5 6/5/5"); },
         left_column(2, "55: 13/8 8/3 6/1* 1/0") + "\n"},  // Black left a blot on White's 1-point
        {"a position loaded at Black's turn",
         [](replay& r) {
             r.roll(WHITE, 4, 2, "8/4 6/2");
             record_event(r.g, load_event{"4HPwATDgc/ABMA"});
             r.roll(BLACK, 4, 2, "1/4 1/2");
             record_event(r.g, win_event{WHITE, 3});
         },
         left_column(2, "42: 8/4 6/4 ") + "\n; Position ID 4HPwATDgc/ABMA loaded, the rest of this game is not recorded\n"},
    };
    for (const end_case& c : cases) {
        replay r = opened();
        c.events(r);
        EXPECT_EQ(record_text(r.g), head + c.tail) << c.name;
    }
}

// A quit at the first move prompt ends a game that has no turn: the record
// gives the opening roll with no move in the starter's column, since GNU
// Backgammon reads no game from a lone "Wins" line. Until the game ends the
// opening roll is not written.
TEST(MatchRecord, AGameQuitBeforeItsFirstMove)
{
    const std::string head = " Game 1\n White : 0" + std::string(22, ' ') + "Black : 0\n";
    struct quit_case {
        const char* name;
        opening_roll_event opening;
        std::string quit;  // what the starter's quit writes
    };
    const quit_case cases[] = {
        {"Black starts and quits", {BLACK, 6, 5}, left_column(1, "") + "65: \n      Wins 1 point\n\n"},
        {"White starts and quits, the lower die first", {WHITE, 1, 2},
         left_column(1, "21: ") + "\n" + std::string(34, ' ') + "Wins 1 point\n\n"},
    };
    for (const quit_case& c : cases) {
        game_record g;
        record_event(g, 1, game_start_event{0, 0});
        record_event(g, c.opening);
        EXPECT_EQ(record_text(g), head) << c.name;
        EXPECT_FALSE(g.has_turns) << c.name;

        // The same roll recorded as a turn of its own is not written twice.
        game_record played = g;
        record_event(played, roll_event{c.opening.side, c.opening.die1, c.opening.die2, checker_move{}});

        record_event(g, win_event{opponent(c.opening.side), 1});
        EXPECT_EQ(record_text(g), head + c.quit) << c.name;
        record_event(played, win_event{opponent(c.opening.side), 1});
        EXPECT_EQ(record_text(played), head + c.quit) << c.name;
    }
}

TEST(MatchRecord, HeaderSaysWhoPlaysWhichSide)
{
    EXPECT_EQ(record_header("2026.12.18", false, true),
              "; [EventDate \"2026.12.18\"]\n; Black is the human player, White is velk\n\n 0 point match\n\n");
    EXPECT_NE(record_header("2026.12.18", true, false).find("; White is the human player, Black is velk\n"),
              std::string::npos);
    EXPECT_NE(record_header("2026.12.18", false, false).find("; White and Black are both played by velk\n"),
              std::string::npos);
    const std::string match = record_header("2026.12.18", false, false, 7);
    EXPECT_TRUE(match.ends_with("velk\n\n 7 point match\n\n")) << match;
}

}  // namespace
