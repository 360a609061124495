// The table's actions and their undo.
#include "engine/table.h"

#include <cassert>

namespace {

int code(colour_code c) { return static_cast<int>(c); }

// The points are the win's factor times the cube as it stands: a gammon (2) at cube 4 adds 8 to
// the winner's score. Setting the result makes over() true, which apply asserts against.
void end_game(table_state& s, colour_code winner, win_kind kind)
{
    s.result = won_by(winner);
    s.won_as = kind;
    s.points_won = static_cast<std::int32_t>(kind) * s.cube_value;
    s.score[code(winner)] += s.points_won;
}

// One step: a blot hit goes to its side's bar.
void play_step(board_array& b, colour_code side, checker_step& step)
{
    const colour_code other = opponent(side);
    const int to = step_destination(side, step.from, step.die);
    --count_of(b[static_cast<std::size_t>(step.from)], side);
    if (bears_off(side, to)) {
        step.hit = false;
        return;
    }
    point_counts& landing = b[static_cast<std::size_t>(to)];
    // Exactly one opposing checker is a blot. The answer must be taken before the count is cleared
    // below.
    step.hit = count_of(landing, other) == 1;
    if (step.hit) {
        count_of(landing, other) = 0;
        ++count_of(b[static_cast<std::size_t>(bar_of(other))], other);
    }
    ++count_of(landing, side);
}

// `a` is the entry in the history, so the side and the hit marks written here stay on record. A
// move with no steps changes no checker but still clears the dice and passes the turn.
void apply_move(table_state& s, table_action& a)
{
    const colour_code side = s.on_roll;
    a.move.side = side;
    play_move(s.points, a.move);
    // Worked out from what is left, not counted up: with 13 checkers on the points and the bar, 2
    // are off.
    s.off[code(side)] = CHECKERS_PER_SIDE - checkers_on_board(s.points, side);
    s.first_turn = false;
    if (checkers_on_board(s.points, side) == 0) {
        // Returns before the turn passes, so on_roll stays with the winner and the last dice stay
        // in the state.
        end_game(s, side, win_kind_of(s.points, side, s.match_length > 0));
        return;
    }
    s.on_roll = opponent(side);
    s.die1 = 0;
    s.die2 = 0;
}

int sum_counts(const board_array& b, colour_code colour, int from, int to)
{
    int total = 0;
    for (int p = from; p <= to; ++p)
        total += count_of(b[static_cast<std::size_t>(p)], colour);
    return total;
}

}  // namespace

table_action table_action::opening(int white_die, int black_die, random_stream drawn_from)
{
    table_action a;
    a.kind = action_kind::opening_roll;
    a.die1 = white_die;
    a.die2 = black_die;
    a.drawn_from = drawn_from;
    return a;
}

table_action table_action::rolled(int die1, int die2, random_stream drawn_from)
{
    table_action a;
    a.kind = action_kind::roll;
    a.die1 = die1;
    a.die2 = die2;
    a.drawn_from = drawn_from;
    return a;
}

table_action table_action::moved(const checker_move& m)
{
    table_action a;
    a.kind = action_kind::move;
    a.move = m;
    return a;
}

table_action table_action::of(action_kind kind)
{
    table_action a;
    a.kind = kind;
    return a;
}


table::table(std::int32_t white_score, std::int32_t black_score, random_stream dice)
{
    now_.points = starting_position();
    now_.score[code(WHITE)] = white_score;
    now_.score[code(BLACK)] = black_score;
    now_.dice = dice;
    // Room for the actions of a long game, so that a game seldom allocates.
    constexpr std::size_t ACTIONS_AHEAD = 256;
    actions_.reserve(ACTIONS_AHEAD);
    before_.reserve(ACTIONS_AHEAD);
}

table::table(const match_state& match, random_stream dice) : table(match.score[0], match.score[1], dice)
{
    now_.match_length = match.length;
    now_.crawford = match.crawford;
    now_.post_crawford = match.post_crawford;
}

void table::set_position(const board_array& b, colour_code side)
{
    table_action a;
    a.kind = action_kind::set_position;
    // The index is the size before the push, 0 for the first position set. The board must be
    // stored before apply runs, since apply reads it through this index.
    a.position = static_cast<int>(positions_set_.size());
    a.side = side;
    positions_set_.push_back(b);
    apply(a);
}

void table::apply(const table_action& action)
{
    assert(!over());
    // One state is saved for each action, so before_ and actions_ match index for index; undo and
    // state_before rely on it.
    before_.push_back(now_);
    actions_.push_back(action);
    table_action& a = actions_.back();
    table_state& s = now_;
    switch (a.kind) {
    case action_kind::opening_roll:
        // die1 is White's: 3 against 5 gives Black the turn, with both dice to play.
        s.on_roll = a.die1 > a.die2 ? WHITE : BLACK;
        s.die1 = a.die1;
        s.die2 = a.die2;
        s.first_turn = true;
        break;
    case action_kind::roll:
        s.die1 = a.die1;
        s.die2 = a.die2;
        break;
    case action_kind::move:
        apply_move(s, a);
        break;
    case action_kind::double_offer:
        s.double_offered = true;
        break;
    case action_kind::take:
        s.double_offered = false;
        s.cube_value *= 2;
        // on_roll is still the doubler during the exchange, so its opponent is the side that took.
        s.cube_owner = cube_owned_by(opponent(s.on_roll));
        break;
    case action_kind::pass:
        s.double_offered = false;
        // The cube has not been turned yet, so a pass at cube 2 wins 2 points, not 4.
        end_game(s, s.on_roll, win_kind::single);
        break;
    case action_kind::quit:
        end_game(s, opponent(s.on_roll), win_kind::single);
        break;
    case action_kind::set_position:
        s.points = positions_set_[static_cast<std::size_t>(a.position)];
        for (point_counts& p : s.points)
            p.hits = 0;
        for (const colour_code c : {WHITE, BLACK})
            s.off[code(c)] = CHECKERS_PER_SIDE - checkers_on_board(s.points, c);
        s.on_roll = a.side;
        break;
    }
}

bool table::undo()
{
    if (actions_.empty())
        return false;
    // A reference into actions_, so everything read from it must come before the pop_back below.
    const table_action& last = actions_.back();
    const bool drew = last.kind == action_kind::opening_roll || last.kind == action_kind::roll;
    now_ = before_.back();
    // The dice are drawn before apply saves the state, so the saved stream is already past them;
    // drawn_from winds it back.
    if (drew)
        now_.dice = last.drawn_from;  // the same dice come again
    // Positions are stored in the order of their actions, so the last one belongs to the action
    // being undone.
    if (last.kind == action_kind::set_position)
        positions_set_.pop_back();
    before_.pop_back();
    actions_.pop_back();
    return true;
}

void play_move(board_array& b, checker_move& m)
{
    // The steps run in order, as a later one may move a checker that an earlier one placed.
    for (int i = 0; i < m.count; ++i)
        play_step(b, m.side, m.steps[static_cast<std::size_t>(i)]);
}

int checkers_on_board(const board_array& b, colour_code colour)
{
    // White's bar is index 25 and Black's is 0, so each range takes in the side's own bar and
    // leaves out the other's.
    return colour == WHITE ? sum_counts(b, WHITE, 1, 25) : sum_counts(b, BLACK, 0, 24);
}

win_kind win_kind_of(const board_array& b, colour_code winner, bool in_match)
{
    const colour_code loser = opponent(winner);
    // The loser's checkers in the winner's home board or on the loser's bar.
    const bool behind = winner == BLACK ? sum_counts(b, WHITE, 19, 25) > 0 : sum_counts(b, BLACK, 0, 6) > 0;
    const int left = checkers_on_board(b, loser);
    // With 12 checkers left and one of them behind, a match scores a single game, money play a
    // backgammon.
    return in_match ? standard_win_kind_by(left, behind) : win_kind_by(left, behind);
}
