#include "ui/side_notes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/board.h"
#include "ui/board_display.h"
#include "test_support.h"

namespace {

class SideNotes : public ::testing::Test {
protected:
    void SetUp() override { fresh_console(); }
    void TearDown() override { set_match_notes(match_state{}); }

    // The notes' part of a row, from the column before them to the edge.
    static std::string notes_of(int row) { return row_text(row, NOTES_COL - 1); }
};

// The match's notes go with the board, each over what the last left; the
// widest (a score or a game's worth over 99) starts a column early, still
// clear of the board's frame, and ends at the screen's edge.
TEST_F(SideNotes, TheMatchAndAGamesWorth)
{
    match_state m;
    m.length = 7;
    m.score[code_of(WHITE)] = 6;
    m.score[code_of(BLACK)] = 2;
    m.crawford = true;
    set_match_notes(m);
    draw_board(false, board);
    EXPECT_EQ(notes_of(MATCH_NOTE_ROW), " Match to 7         ");
    EXPECT_EQ(notes_of(SCORE_NOTE_ROW), " White 6  Black 2   ");
    EXPECT_EQ(notes_of(CRAWFORD_NOTE_ROW), " Crawford game      ");

    m.crawford = false;
    m.score[code_of(BLACK)] = 196;
    m.score[code_of(WHITE)] = 198;
    set_match_notes(m);
    show_game_worth(BLACK, 192);
    EXPECT_EQ(notes_of(SCORE_NOTE_ROW), "White 198  Black 196");
    EXPECT_EQ(notes_of(CRAWFORD_NOTE_ROW), std::string(20, ' '));
    EXPECT_EQ(notes_of(WORTH_NOTE_ROW), "Black won 192 points");
    EXPECT_EQ(row_text(SCORE_NOTE_ROW, 0, NOTES_COL - 1).find_first_not_of(" \xba"), std::string::npos)
        << "the board's frame and the gap beside it";

    // Money play: no match notes, only the worth.
    set_match_notes(match_state{});
    draw_board(false, board);
    show_game_worth(WHITE, 1);
    EXPECT_EQ(notes_of(MATCH_NOTE_ROW), std::string(20, ' '));
    EXPECT_EQ(notes_of(SCORE_NOTE_ROW), std::string(20, ' '));
    EXPECT_EQ(notes_of(WORTH_NOTE_ROW), " White won 1 point  ");
}

}  // namespace
