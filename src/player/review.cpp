// Judging a side's decisions in a game, and GNU Backgammon's rating scale.
#include "player/review.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// A cube decision not to double is counted only when doubling was close:
// gnubg's threshold of a close cube decision.
constexpr float CLOSE_CUBE = 0.16f;

// The state after action k of the history.
const table_state& state_after(const table& t, std::size_t k)
{
    return k + 1 < t.history().size() ? t.state_before(k + 1) : t.state();
}

void count(game_review& r, const judged_decision& d)
{
    ++r.figures.marks[static_cast<std::size_t>(mark_of(d.loss))];
    r.figures.total_loss += d.loss;
    // The costliest kept in order, costliest first; of equal losses the earlier first.
    auto& kept = r.costliest;
    if (d.loss <= 0.0f || (r.costly_count == COSTLIEST_SHOWN && d.loss <= kept.back().loss))
        return;
    int at = std::min(r.costly_count, COSTLIEST_SHOWN - 1);
    for (; at > 0 && kept[static_cast<std::size_t>(at - 1)].loss < d.loss; --at)
        kept[static_cast<std::size_t>(at)] = kept[static_cast<std::size_t>(at - 1)];
    kept[static_cast<std::size_t>(at)] = d;
    r.costly_count = std::min(r.costly_count + 1, COSTLIEST_SHOWN);
}

void judge_move(game_review& r, const table& t, std::size_t k)
{
    const table_state& before = t.state_before(k);
    const checker_move& m = t.history()[k].move;
    ++r.figures.moves;
    const judged_moves judged = best_judged_moves(before.points, before.on_roll, before.die1, before.die2);
    if (judged.count < 2)
        return;  // forced: one position the roll could reach
    ++r.figures.unforced_moves;
    judged_decision d;
    d.before = before;
    d.played = m;
    d.best = judged.moves[0].move;
    const float played = judge_after_move(state_after(t, k).points, before.on_roll).equity;
    d.loss = std::max(0.0f, judged.moves[0].figures.equity - played);
    count(r, d);
}

void judge_cube_decision(game_review& r, const table_state& before, cube_choice chosen)
{
    const bool answering = chosen == cube_choice::take || chosen == cube_choice::pass;
    const cube_figures f = judge_cube(before);
    judged_decision d;
    d.before = before;
    d.is_move = false;
    d.chosen = chosen;
    d.best_choice = best_cube_choice(f, answering);
    d.loss = std::max(0.0f, choice_equity(f, d.best_choice) - choice_equity(f, chosen));
    const bool close = std::max(f.no_double, double_equity(f)) - double_equity(f) < CLOSE_CUBE;
    if (chosen != cube_choice::no_double || close) {
        ++r.figures.cube_decisions;
        count(r, d);
    }
}

// Whether the side on roll before action k could double then.
bool could_double(const table_state& s)
{
    return double_bar_of(s) == double_bar::none;
}

}  // namespace

play_figures& play_figures::operator+=(const play_figures& other)
{
    moves += other.moves;
    unforced_moves += other.unforced_moves;
    cube_decisions += other.cube_decisions;
    for (std::size_t i = 0; i < marks.size(); ++i)
        marks[i] += other.marks[i];
    total_loss += other.total_loss;
    return *this;
}

game_review review_of(const table& t, colour_code side)
{
    game_review r;
    const std::vector<table_action>& history = t.history();
    for (std::size_t k = 0; k < history.size(); ++k) {
        const table_action& a = history[k];
        const table_state& before = t.state_before(k);
        const bool own_turn = before.on_roll == side;
        switch (a.kind) {
        case action_kind::move:
            if (own_turn && before.die1 != 0 && a.move.count > 0)
                judge_move(r, t, k);
            break;
        case action_kind::roll:
            // Rolling is a decision not to double, unless the roll follows a
            // double taken or a shut-out turn rolls no dice.
            if (own_turn && a.die1 != 0 && k > 0 && history[k - 1].kind != action_kind::take && could_double(before))
                judge_cube_decision(r, before, cube_choice::no_double);
            break;
        case action_kind::double_offer:
            if (own_turn)
                judge_cube_decision(r, before, cube_choice::double_it);
            break;
        case action_kind::take:
        case action_kind::pass:
            if (!own_turn)
                judge_cube_decision(r, t.state_before(k - 1),
                                    a.kind == action_kind::take ? cube_choice::take : cube_choice::pass);
            break;
        default:
            break;
        }
    }
    return r;
}

const char* rating_of(double error_rate)
{
    constexpr struct {
        double below;
        const char* name;
    } scale[] = {{2, "Supernatural"}, {5, "World class"}, {8, "Expert"},       {12, "Advanced"},
                 {18, "Intermediate"}, {26, "Casual player"}, {35, "Beginner"}};
    for (const auto& step : scale)
        if (error_rate < step.below)
            return step.name;
    return "Awful!";
}
