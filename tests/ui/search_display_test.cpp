// What the computer's move search shows: the thinking notice of a long
// search, blanked at the end, and at debug level 3 every position scored.
#include "ui/search_display.h"

#include <gtest/gtest.h>

#include <string>

#include "../test_support.h"

namespace {

class SearchDisplay : public ::testing::Test {
protected:
    void SetUp() override { fresh_console(); }
};

TEST_F(SearchDisplay, NoticeTextsAndTheBlank)
{
    const struct {
        colour_code colour;
        search_progress progress;
        const char* text;
    } cases[] = {
        {BLACK, search_progress::long_search, "Thinking..."},
        {WHITE, search_progress::long_search, "Hmmm......."},
        {BLACK, search_progress::finished, "           "},
        {WHITE, search_progress::finished, "           "},
    };
    for (const auto& c : cases) {
        put_text(15, 65, "XXXXXXXXXXX", 3);
        show_search_progress(c.colour, c.progress);
        EXPECT_EQ(row_text(15, 65, 11), c.text);
        EXPECT_EQ(cell_attr(15, 65), 7);
        EXPECT_EQ(cell_attr(15, 75), 7);
        EXPECT_EQ(row_text(15, 76, 1), " ");
    }
}

// A search of over 4,000 candidates shows the notice from its 81st on and
// blanks it at the end.
TEST_F(SearchDisplay, LongSearchShowsTheNoticeWhileItRuns)
{
    const board_array seven_points = make_board({{1, 0, 2}, {3, 0, 2}, {5, 0, 2}, {7, 0, 2}, {9, 0, 2},
                                                 {11, 0, 2}, {14, 0, 3}, {22, 5, 0}, {23, 5, 0}, {24, 5, 0}});
    for (colour_code colour : {BLACK, WHITE}) {
        board = colour == BLACK ? seven_points : mirror(seven_points);
        search_hooks hooks;
        add_search_display(hooks, 0);
        int candidates = 0;
        std::string at_80, at_81;
        hooks.candidate_observer = [&](const int*, const int*, int, double) {
            ++candidates;
            if (candidates == 80)
                at_80 = row_text(15, 65, 11);
            if (candidates == 81)
                at_81 = row_text(15, 65, 11);
        };
        auto search = colour == BLACK ? search_black : search_white;
        int count = 0;
        char text[80];
        search(board, 1, 1, COUNT_DICE, count, text, hooks);
        search(board, 1, 1, CHOOSE_MOVE, count, text, hooks);
        EXPECT_EQ(at_80, "           ");
        EXPECT_EQ(at_81, colour == BLACK ? "Thinking..." : "Hmmm.......");
        EXPECT_EQ(row_text(15, 65, 11), "           ");
    }
}

// At debug level 3 every scored position is dumped on rows 21 to 23 and
// waits for a key: one key per candidate, and the same move as without.
TEST_F(SearchDisplay, DebugLevelThreeDumpsEveryCandidateAndWaits)
{
    auto choose = [](int level, const char* keys) {
        fresh_console(keys);
        board = starting_board();
        search_hooks hooks;
        add_search_display(hooks, level);
        int count = 0;
        char text[80] = "";
        search_black(board, 3, 1, COUNT_DICE, count, text, hooks);
        search_black(board, 3, 1, CHOOSE_MOVE, count, text, hooks);
        return std::string(text);
    };
    const std::string keys(31 + 5, 'k');  // 31 candidates
    const std::string quiet = choose(2, keys.c_str());
    EXPECT_EQ(scripted_input_left(), keys.size());
    EXPECT_EQ(row_trimmed(21), "");

    EXPECT_EQ(choose(3, keys.c_str()), quiet);
    EXPECT_EQ(scripted_input_left(), 5u);
    // The last position dumped: White's, Black's and the hits counters of
    // points 0 to 25; it hit nothing and left Black's bar and point 1 alone.
    std::string no_hits;
    for (int i = 0; i < 26; ++i)
        no_hits += "00 ";
    EXPECT_EQ(row_text(22, 0, 9), "00 02 00 ");
    EXPECT_EQ(row_text(23, 0, 78), no_hits);
}

}  // namespace
