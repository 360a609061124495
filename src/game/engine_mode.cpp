// The engine mode: requests read as GNU Backgammon's IDs, answered by the
// seat's player with the standard rules of a move.
#include "game/engine_mode.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/position_id.h"
#include "engine/table.h"
#include "player/cube.h"
#include "player/net.h"
#include "player/net_cube.h"
#include "player/net_match_cube.h"
#include "player/net_player.h"

namespace {

// A request read: the position, the state around it, and what is asked.
struct request {
    std::string verb;
    board_array position{};
    // Read before the position, because its side on roll is needed to tell whose checkers the
    // Position ID lists.
    match_key key;
};

// The words of a line, split at blanks. (No string streams: they would
// bring the locales' start-up into every run of the program.)
std::vector<std::string> words_of(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    // The blank added at the end closes the last word, which would otherwise never be pushed.
    // Carriage returns count as blanks, so a line ended by "\r\n" leaves nothing clinging to its
    // Match ID.
    for (const char c : line + " ") {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') {
            word += c;
        } else if (!word.empty()) {
            // Only a non-empty word is kept, so a run of several blanks yields no empty words and
            // the count of three still holds.
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// Why the line is no request, or "" when it reads.
std::string read_request(const std::string& line, request& r)
{
    const std::vector<std::string> words = words_of(line);
    r.verb = words.empty() ? "" : words[0];
    const bool known = r.verb == "move" || r.verb == "double" || r.verb == "take" || r.verb == "eval";
    // An unknown word is named before the words are counted, so "foo" alone is told there is no
    // such request. A blank line has no word to name and falls through to the message on the
    // request's form.
    if (!r.verb.empty() && !known)
        return "no such request: " + r.verb;
    if (words.size() != 3)
        return "a request is a word, a Position ID and a Match ID";
    const std::string& position_id_text = words[1];
    const std::string& match_id_text = words[2];
    if (!read_match_id(match_id_text.c_str(), r.key))
        return "not the Match ID of a game under way";
    // Length 0 is money play and passes this test.
    if (r.key.match_length > MATCH_MAX_AWAY)
        return "a match is at most " + std::to_string(MATCH_MAX_AWAY) + " points long";
    switch (read_position_id(position_id_text.c_str(), r.key.on_roll, r.position)) {
    case position_id_fault::none:
        break;
    case position_id_fault::too_many_checkers:
        return "that position has more than 15 checkers of a side";
    case position_id_fault::point_held_by_both:
        return "that position has a point held by both sides";
    default:
        return "not a Position ID";
    }
    // With one side borne off there is no move or cube decision left to ask about, so the later
    // answers can count on checkers for both sides.
    for (const colour_code side : {WHITE, BLACK})
        if (checkers_on_board(r.position, side) == 0)
            return std::string(colour_name(side)) + " has no checkers left: the game is over";
    return "";
}

// A point of the side's own numbering as GNU Backgammon writes it.
std::string point_name(int own)
{
    if (own >= 25)
        return "bar";
    // A bear-off with a die larger than needed goes below zero: a 6 played from point 4 gives -2,
    // which is still "off".
    if (own <= 0)
        return "off";
    return std::to_string(own);
}

// The move in the mover's own numbering, a step after another, with a '*'
// for a hit.
std::string gnubg_text(checker_move m, const board_array& before)
{
    // The move is played on a copy, and the move itself came by value, so neither the request's
    // board nor the caller's move changes.
    board_array b = before;
    play_move(b, m);  // marks the hits
    std::string text;
    for (int i = 0; i < m.count; ++i) {
        const checker_step& s = m.steps[static_cast<std::size_t>(i)];
        // Steps hold White's numbering, so Black's points are mirrored: Black's step from 1 with a
        // 6 becomes 24, and is written "24/18".
        const int from = m.side == WHITE ? s.from : 25 - s.from;
        if (i > 0)
            text += ' ';
        text += point_name(from) + "/" + point_name(from - s.die) + (s.hit ? "*" : "");
    }
    return text;
}

// The first of the best candidates of the walk that the standard rules
// allow: where only one die can be played, the larger when it can.
struct allowed_best final : candidate_collector {
    int only_die = 0;  // 0: every candidate is allowed
    bool found = false;
    int best = 0;
    checker_move move;

    // A tie keeps the earlier candidate. The starting value of `best` plays no part until
    // something is found, so a first candidate with a negative score is still wanted.
    bool wants(int score) const override { return !found || score > best; }
    void keep(const int* starts, const int* dice, int length, int score) override
    {
        // A candidate with the wrong die leaves `found` and `best` alone, so its score cannot shut
        // out a lower one that the rules allow. Looking at the first die is enough, since
        // `only_die` is set only when a single die can be played.
        if (only_die != 0 && dice[0] != only_die)
            return;
        found = true;
        best = score;
        move.count = length;
        // Hits are left unmarked here; gnubg_text finds them by playing the move.
        for (int i = 0; i < length; ++i)
            move.steps[static_cast<std::size_t>(i)] = checker_step{starts[i], dice[i], false};
    }
};

std::string answer_move(computer_player& player, const request& r)
{
    const int die1 = r.key.die1;
    const int die2 = r.key.die2;
    // A zero die in the Match ID means no roll yet.
    if (die1 == 0 || die2 == 0 || r.key.double_offered)
        return "error the side on roll has not rolled";
    const colour_code side = r.key.on_roll;
    const int count = count_dice(r.position, side, die1, die2);
    if (count == 0)
        return "none";
    allowed_best best;
    // The side is set before the walk, because keep fills in only the count and the steps.
    best.move.side = side;
    if (count == 1 && die1 != die2) {
        const int larger = std::max(die1, die2);
        // Counting the larger die as if it were rolled twice shows whether it can be played by
        // itself. With 6 and 3 and one die playable, any count above 0 for 6-6 allows only the 6;
        // a count of 0 leaves the 3.
        best.only_die = count_dice(r.position, side, larger, larger) > 0 ? larger : std::min(die1, die2);
    }
    player.walk(r.position, side, die1, die2, count, best);
    return gnubg_text(best.move, r.position);
}

// The match of the request (money play when the Match ID has no length).
match_context match_of(const match_key& key)
{
    return match_context{key.match_length, {key.white_score, key.black_score}, key.crawford};
}

std::string answer_double(computer_player& player, const request& r)
{
    const colour_code side = r.key.on_roll;
    const match_context match = match_of(r.key);
    if (r.key.double_offered)
        return "error a double is already offered";
    if (r.key.die1 != 0)
        return "error the side on roll has rolled already";
    switch (double_bar_of(side, r.key.cube_owner, r.key.cube_value, match.crawford)) {
    case double_bar::crawford_game:
        return "no double the Crawford game";
    case double_bar::cube_at_limit:
        return "no double the cube is at 64";
    case double_bar::not_in_control:
        return "no double the other side owns the cube";
    case double_bar::none:
        break;
    }
    // Other players answer only yes or no, so "too good" can come only from the network's verdict
    // below.
    if (dynamic_cast<network_player*>(&player) == nullptr)
        return player.wants_double(r.position, side, r.key.cube_owner, r.key.cube_value, match) ? "double"
                                                                                                 : "no double";
    const net_outputs chances = evaluate(shipped_weights(), net_position_of(r.position, side));
    // The bars above have turned away a cube held by the other side, so false here means that
    // neither side owns it.
    const bool owns = r.key.cube_owner == cube_owned_by(side);
    // The money verdict needs only the chances and the ownership; in a match the score and the
    // cube's value weigh in as well.
    if (match.money())
        return verdict_answer(net_double_verdict(chances, owns));
    return verdict_answer(net_match_double_verdict(chances, match, side, r.key.cube_value, owns));
}

std::string answer_take(computer_player& player, const request& r)
{
    if (!r.key.double_offered)
        return "error no double is offered";
    if (r.key.crawford)
        return "error no double is offered in the Crawford game";
    // The Match ID's side on roll is the doubler here, so the question goes to its opponent, seen
    // from that side.
    const colour_code taker = opponent(r.key.on_roll);
    return player.takes_double(r.position, taker, r.key.cube_value, match_of(r.key)) ? "take" : "pass";
}

// Uses the shipped network whatever player was chosen, and looks only at the position and the side
// on roll: dice, cube and score in the Match ID do not change the numbers.
std::string answer_eval(const request& r)
{
    const net_outputs o = evaluate(shipped_weights(), net_position_of(r.position, r.key.on_roll));
    char text[160];
    std::snprintf(text, sizeof text, "%.6f %.6f %.6f %.6f %.6f %.6f", static_cast<double>(o[WIN]),
                  static_cast<double>(o[WIN_GAMMON]), static_cast<double>(o[WIN_BACKGAMMON]),
                  static_cast<double>(o[LOSE_GAMMON]), static_cast<double>(o[LOSE_BACKGAMMON]),
                  static_cast<double>(cubeless_equity(o)));
    return text;
}

}  // namespace

const char* verdict_answer(double_verdict v)
{
    switch (v) {
    case double_verdict::double_it:
        return "double";
    case double_verdict::too_good:
        return "too good";
    default:
        return "no double";
    }
}

std::string engine_answer(computer_player& player, const std::string& line)
{
    request r;
    const std::string fault = read_request(line, r);
    // Faults in reading get their "error " here, while the answer functions put it on their own.
    if (!fault.empty())
        return "error " + fault;
    if (r.verb == "move")
        return answer_move(player, r);
    if (r.verb == "double")
        return answer_double(player, r);
    if (r.verb == "take")
        return answer_take(player, r);
    // Only "eval" can reach this point, since read_request lets no other word through.
    return answer_eval(r);
}

int run_engine(computer_level level, std::FILE* in, std::FILE* out)
{
    // One player serves every request until the input ends.
    const std::unique_ptr<computer_player> player = make_player(level);
    std::string line;
    // Read as an int so that EOF stays distinct from every byte, and a character at a time so that
    // a line may have any length.
    for (int c = std::fgetc(in);; c = std::fgetc(in)) {
        if (c != '\n' && c != EOF) {
            line += static_cast<char>(c);
            continue;
        }
        // Input that ends right after a newline gets no extra answer, but a last line without its
        // newline is still answered. An empty line in between gets an error, which keeps answers
        // and requests one to one.
        if (c == EOF && line.empty())
            return 0;
        const std::string answer = engine_answer(*player, line);
        // Flushed after each answer, because a program that waits for it before sending the next
        // request would otherwise wait on a full buffer that never comes.
        if (std::fprintf(out, "%s\n", answer.c_str()) < 0 || std::fflush(out) != 0) {
            std::fprintf(stderr, "velk: cannot write the answer: %s\n", std::strerror(errno));
            return 1;
        }
        // Without this the next request would be added to the end of the one just answered.
        line.clear();
        if (c == EOF)
            return 0;
    }
}
