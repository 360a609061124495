#include "game/take_back.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/random.h"
#include "game/game.h"
#include "game/options.h"
#include "game/recorder.h"
#include "player/judge.h"
#include "screen/console.h"
#include "screen/input_end.h"
#include "test_support.h"

namespace {

constexpr std::uint16_t SEED = 1;  // Black starts
constexpr colour_code PERSON = BLACK;

// The board picture and the pips beside it, without the dice boxes.
std::string board_cells()
{
    std::string cells;
    for (int row = 0; row <= 16; ++row)
        cells += row_text(row, 0, 62) + "\n";
    return cells;
}

// What the game showed and recorded at a point of its history (by the
// history's length), as a take-back must show and record it again.
struct moment {
    std::string record;
    std::string board;
};

// One game of the person (Black) against the classic player, with rolled
// dice, from a typed script that ends it with a quit.
struct played {
    table end;
    std::string record;
    std::string board;
    std::map<std::size_t, moment> moments;  // at the opening roll, each answer to a double, each turn's end
    std::vector<table> taken_back;          // the table after each take-back
    std::vector<moment> shown_after_take_back;
};

played play_script(const std::string& script, dice_source source = dice_source::rolled)
{
    fresh_console(script.c_str());
    random_stream dice = seeded_stream(SEED);
    played p{table{}, "", "", {}, {}, {}};
    game_record game;
    int games = 0;
    game_hooks hooks = game_text_hooks(game, games, [](record_step) {});
    const auto opened = hooks.opening_rolled;
    hooks.opening_rolled = [&](const opening_roll_event& e) {
        opened(e);
        p.moments[1] = {record_text(game), board_cells()};
    };
    std::size_t turn_start = 1;  // the history's length at the start of the turn under way
    hooks.turn_ended = [&](const table& t) {
        turn_start = t.history().size();
        p.moments[turn_start] = {record_text(game), board_cells()};
    };
    // A double and its answer open a turn, before its roll.
    const auto answered = hooks.answered;
    hooks.answered = [&](const answer_event& e) {
        answered(e);
        p.moments[turn_start + 2] = {record_text(game), board_cells()};
    };
    const auto rewritten = hooks.taken_back;
    hooks.taken_back = [&](const table& t) {
        rewritten(t);
        p.taken_back.push_back(t);
        p.shown_after_take_back.push_back({record_text(game), board_cells()});
    };
    const run_settings settings = with_players(run_settings{0, true, false, false, source}, computer_level::classic);
    try {
        p.end = play(settings, run_totals{0, 0, 0}, dice, hooks);
    } catch (const end_of_input&) {
        ADD_FAILURE() << "the scripted input ran out";
    }
    EXPECT_EQ(scripted_input_left(), 0u);
    p.record = record_text(game);
    p.board = board_cells();
    return p;
}

// A move's text in the notation a person types: each step's start and die.
std::string typed(const checker_move& m)
{
    std::string text;
    for (int i = 0; i < m.count; ++i) {
        const checker_step& s = m.steps[static_cast<std::size_t>(i)];
        const bool from_bar = s.from == bar_of(m.side);
        text += (from_bar ? std::string("b") : std::to_string(s.from)) + "/" + std::to_string(s.die) + " ";
    }
    return text + "\n";
}

// The judge's best move for the person's roll after `script` (which ends
// at the move prompt; the quit added here stops the game there).
std::string best_move_after(const std::string& script)
{
    const played p = play_script(script + "q\ny");
    const table_state& s = p.end.state();
    return typed(best_judged_moves(s.points, PERSON, s.die1, s.die2).moves[0].move);
}

TEST(TakeBack, EachSequenceEndsAsThePlayWithoutItsDetour)
{
    const std::string book = opening_book_move(predict_opening(SEED)) + "\n";
    const std::string doubled_move = best_move_after(book + "d\n");
    const std::string quit = "q\ny";
    const struct {
        const char* name;
        std::string with_take_backs;
        std::string without;  // the same decisions, none taken back
    } cases[] = {
        {"move, then take-back at the roll prompt", book + "undo\n" + book + quit, book + quit},
        {"roll, then take-backs to the roll and to the opening move", book + "\nundo\nback\n" + book + quit,
         book + quit},
        {"double, take, move, take-back to the move", book + "d\n" + doubled_move + "undo\n" + doubled_move + quit,
         book + "d\n" + doubled_move + quit},
        {"double, take, move, two take-backs to the double",
         book + "d\n" + doubled_move + "undo\nundo\nd\n" + doubled_move + quit, book + "d\n" + doubled_move + quit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const played reference = play_script(c.without);
        const played p = play_script(c.with_take_backs);
        ASSERT_FALSE(p.taken_back.empty());
        for (std::size_t k = 0; k < p.taken_back.size(); ++k) {
            const table& t = p.taken_back[k];
            const std::size_t length = t.history().size();
            ASSERT_LT(length, reference.end.history().size());
            // The table as it stood before that decision, the random stream with it.
            EXPECT_EQ(t.state(), reference.end.state_before(length)) << "take-back " << k;
            EXPECT_EQ(t.state().on_roll, PERSON);
            // The record and the board as they were at that point.
            const auto at = std::prev(reference.moments.upper_bound(length));
            EXPECT_EQ(p.shown_after_take_back[k].record, at->second.record) << "take-back " << k;
            EXPECT_EQ(p.shown_after_take_back[k].board, at->second.board) << "take-back " << k;
        }
        // Made again, the decisions bring the same dice and the same replies.
        EXPECT_EQ(p.end.state(), reference.end.state());
        EXPECT_EQ(p.end.history().size(), reference.end.history().size());
        EXPECT_EQ(p.record, reference.record);
        EXPECT_EQ(p.board, reference.board);
    }
}

TEST(TakeBack, AnAnswerToTheComputersDoubleIsAskedAgain)
{
    // With typed dice: Black loads a race White leads by far, rolls 2 1 and
    // plays; White doubles and Black takes; White rolls 2 1 and plays. At
    // Black's roll prompt the take is taken back: the question comes again.
    const std::string book = opening_book_move(predict_opening(SEED)) + "\n";
    const std::string before_double = book + "6 5\nload\n6 3 0\n12 0 2\n\nroll\n2 1\n12/2 12/1\n";
    const std::string quit = "q\ny";
    const played reference = play_script(before_double + "y2 1\n" + quit, dice_source::typed);
    const played p = play_script(before_double + "y2 1\nundo\ny2 1\n" + quit, dice_source::typed);
    ASSERT_EQ(p.taken_back.size(), 1u);
    const table_state& asked = p.taken_back[0].state();
    EXPECT_TRUE(asked.double_offered);
    EXPECT_EQ(asked.on_roll, WHITE);
    EXPECT_EQ(asked.cube_value, 1);
    EXPECT_EQ(asked, reference.end.state_before(p.taken_back[0].history().size()));
    EXPECT_EQ(p.end.state(), reference.end.state());
    EXPECT_EQ(p.end.state().cube_value, 2);
    EXPECT_EQ(p.record, reference.record);
    EXPECT_EQ(p.board, reference.board);
}

TEST(TakeBack, NothingBeforeTheFirstDecision)
{
    // Black's first decision is its opening move: there is nothing before it.
    const std::string book = opening_book_move(predict_opening(SEED)) + "\n";
    fresh_console("undo\n");
    random_stream dice = seeded_stream(SEED);
    bool taken_back = false;
    game_hooks hooks;
    hooks.taken_back = [&](const table&) { taken_back = true; };
    const run_settings settings = with_players(run_settings{0, true, false, false}, computer_level::classic);
    EXPECT_THROW(play(settings, run_totals{0, 0, 0}, dice, hooks), end_of_input);
    EXPECT_FALSE(taken_back);
    EXPECT_EQ(row_trimmed(21), "Nothing to take back.");
    EXPECT_EQ(row_trimmed(20), "Your move:");

    // Walked back to the opening move, the table takes back no further.
    const played p = play_script(book + "undo\nundo\n" + book + "q\ny");
    ASSERT_EQ(p.taken_back.size(), 1u);
    EXPECT_EQ(p.taken_back[0].history().size(), 1u);
}

// Which actions of a history are the person's decisions, in a game built
// action by action (the table checks no legality).
TEST(TakeBack, DecisionsAreThePersonsChoices)
{
    const checker_move black_move{BLACK, 2, {{{1, 5, false}, {1, 3, false}}}};
    const checker_move white_move{WHITE, 2, {{{24, 6, false}, {24, 5, false}}}};
    const struct {
        table_action action;
        bool decision;
    } steps[] = {
        {table_action::opening(3, 5, random_stream{}), false},  // Black starts
        {table_action::moved(black_move), true},                // and moves
        {table_action::of(action_kind::double_offer), false},  // White doubles
        {table_action::of(action_kind::take), true},           // Black takes
        {table_action::rolled(6, 5, random_stream{}), false},
        {table_action::moved(white_move), false},
        {table_action::rolled(0, 0, random_stream{}), false},  // Black shut out
        {table_action::moved(checker_move{BLACK, 0, {}}), false},
        {table_action::rolled(6, 5, random_stream{}), false},
        {table_action::moved(white_move), false},
        {table_action::rolled(2, 1, random_stream{}), true},    // Black rolls at its prompt
        {table_action::moved(checker_move{BLACK, 0, {}}), false},  // and can not move
        {table_action::rolled(6, 5, random_stream{}), false},
        {table_action::moved(white_move), false},
        {table_action::of(action_kind::double_offer), true},  // Black redoubles
        {table_action::of(action_kind::take), false},
        {table_action::rolled(2, 1, random_stream{}), false},  // the roll after the take was no choice
        {table_action::moved(black_move), true},
    };
    table t;
    for (const auto& step : steps)
        t.apply(step.action);
    for (std::size_t k = 0; k < t.history().size(); ++k)
        EXPECT_EQ(is_decision_of(t, k, BLACK), steps[k].decision) << "action " << k;
}

}  // namespace
