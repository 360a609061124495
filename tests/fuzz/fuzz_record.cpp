// Feeds the match record whole random games and checks, after every event
// (each roll among them), that the text a signal would write now (the
// header, the whole games, and the game under way once it has a turn) is
// in the layout GNU Backgammon reads, and says what happened.
//
// The input's bytes make every choice of a run of games played by the
// rules: the opening roll, the dice, which of the moves of a roll is
// played, doubles taken and dropped, quits at either prompt (the first
// move's among them), loaded positions. Once the bytes run out, a generator
// seeded from them goes on, so every game is played to its end.
//
// The text is read by a small reader of the layout of its own
// (mat_layout.h), which knows nothing of how the record is written; what
// it reads is compared with what the games did.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/position_id.h"
#include "game/record.h"
#include "player/search.h"

#include "mat_layout.h"

namespace {

// The choices: the input's bytes, then a xorshift generator seeded from them.
class choices {
public:
    choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size)
    {
        state_ = 0x9e3779b97f4a7c15ull;
        for (std::size_t i = 0; i < size; ++i)
            state_ = (state_ ^ data[i]) * 0x100000001b3ull;
        if (state_ == 0)
            state_ = 1;
    }

    // 0 to n - 1.
    int below(int n)
    {
        unsigned value;
        if (at_ < size_) {
            value = data_[at_++];
            if (n > 256 && at_ < size_)
                value = value * 256 + data_[at_++];
        } else {
            state_ ^= state_ << 13;
            state_ ^= state_ >> 7;
            state_ ^= state_ << 17;
            value = static_cast<unsigned>(state_ >> 32);
        }
        return static_cast<int>(value % static_cast<unsigned>(n));
    }
    bool one_in(int n) { return below(n) == 0; }
    int die() { return 1 + below(6); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::uint64_t state_;
};

[[noreturn]] void fail(const std::string& kept, const char* what)
{
    std::fprintf(stderr, "record check failed: %s\n--- kept text ---\n%s--- end ---\n", what, kept.c_str());
    __builtin_trap();
}

// A game as read or as played, for the message of a failed comparison.
std::string described(const mat_game& g)
{
    static const char* const kinds[] = {"roll", "doubles", "takes", "drops", "wins", "comment"};
    static const char* const ends[] = {"unfinished", "won", "loaded"};
    std::string text = "game " + std::to_string(g.number) + " after " + std::to_string(g.white_before) + "-" +
                       std::to_string(g.black_before) + ", " + ends[static_cast<int>(g.end)] + ":";
    for (const mat_record& r : g.records) {
        text += std::string(" ") + (r.side == WHITE ? "W:" : "B:") + kinds[static_cast<int>(r.kind)];
        if (r.kind == mat_kind::roll) {
            text += " " + std::to_string(r.high) + std::to_string(r.low);
            for (const mat_step& s : r.steps)
                text += " " + std::to_string(s.from) + "/" + std::to_string(s.to) + (s.hit ? "*" : "");
        } else if (r.value != 0 || !r.text.empty()) {
            text += " " + std::to_string(r.value) + r.text;
        }
        text += ";";
    }
    return text + "\n";
}

[[noreturn]] void fail(const std::string& kept, const mat_game& read, const mat_game& played)
{
    std::fprintf(stderr, "read:   %s" "played: %s", described(read).c_str(), described(played).c_str());
    fail(kept, "what the record says is not what was played");
}

// A side's own point of a board point, and back (White's own point i is
// board point i, Black's is 25 - i; the bar is 25 either way).
int own_point(colour_code side, int board_point) { return side == WHITE ? board_point : 25 - board_point; }
int board_point(colour_code side, int own) { return side == WHITE ? own : 25 - own; }

int checkers_on_board(const board_array& b, colour_code side)
{
    int total = 0;
    for (const point_counts& p : b)
        total += count_of(p, side);
    return total;
}

// Every entry point closed to a side with a checker on its bar.
bool shut_out(const board_array& b, colour_code side)
{
    if (count_of(b[static_cast<std::size_t>(board_point(side, 25))], side) == 0)
        return false;
    for (int own = 19; own <= 24; ++own)
        if (count_of(b[static_cast<std::size_t>(board_point(side, own))], opponent(side)) < 2)
            return false;
    return true;
}

// One checker step on a live board, as the record should show it.
mat_step play_step(board_array& b, colour_code side, int start, int die)
{
    const int from = own_point(side, start);
    const int to = from - die > 0 ? from - die : 0;
    --count_of(b[static_cast<std::size_t>(start)], side);
    bool hit = false;
    if (to > 0) {
        point_counts& landing = b[static_cast<std::size_t>(board_point(side, to))];
        hit = count_of(landing, opponent(side)) == 1;
        if (hit) {
            count_of(landing, opponent(side)) = 0;
            ++count_of(b[static_cast<std::size_t>(board_point(opponent(side), 25))], opponent(side));
        }
        ++count_of(landing, side);
    }
    return mat_step{from, to, hit};
}

// velk's points for a game won by bearing off the last checker.
int bear_off_points(const board_array& b, colour_code winner, int cube)
{
    const colour_code loser = opponent(winner);
    int in_winners_home = 0;
    for (int own = 1; own <= 6; ++own)
        in_winners_home += count_of(b[static_cast<std::size_t>(board_point(winner, own))], loser);
    const int on_bar = count_of(b[static_cast<std::size_t>(board_point(loser, 25))], loser);
    if (in_winners_home + on_bar > 0)
        return 3 * cube;
    return checkers_on_board(b, loser) == 15 ? 2 * cube : cube;
}

// A legal move: its start points in the board's numbering and its dice.
struct legal_move {
    int starts[4];
    int dice[4];
};

// Every move of a roll that uses as many dice as the roll allows (none when
// it allows none), as the move search walks them.
const std::vector<legal_move>& legal_moves(const board_array& b, colour_code side, int die1, int die2, int& count)
{
    static std::vector<legal_move> moves;
    moves.clear();
    count = count_dice(b, side, die1, die2);
    if (count == 0)
        return moves;
    search_hooks hooks;
    hooks.candidate_observer = [](const int* starts, const int* dice, int length, double) {
        legal_move m{};
        for (int i = 0; i < length; ++i) {
            m.starts[i] = starts[i];
            m.dice[i] = dice[i];
        }
        moves.push_back(m);
    };
    char text[MOVE_TEXT_SIZE];
    classic_search(b, side, die1, die2, count, text, hooks);
    return moves;
}

mat_record roll_record(colour_code side, int die1, int die2, std::vector<mat_step> steps = {})
{
    mat_record r{mat_kind::roll, side};
    r.high = die1 > die2 ? die1 : die2;
    r.low = die1 > die2 ? die2 : die1;
    r.steps = std::move(steps);
    return r;
}

mat_record cube_record(mat_kind kind, colour_code side, int value = 0)
{
    mat_record r{kind, side};
    r.value = value;
    return r;
}

constexpr int TURN_LIMIT = 3000;  // a game this long stays unfinished, the end of the run

// A run of games: the events go to the record, what they should show to
// `expected`, and the text is checked after every event.
class run {
public:
    explicit run(choices& c) : c_(c)
    {
        const int sides = c_.below(3);
        header_ = record_header("2026.12.18", sides == 1, sides == 2);
        const std::vector<mat_game> none = read_checked(header_, reader_, true);
        if (!none.empty())
            fail(kept(), "games in the header");
    }

    // Plays one game; false when it stayed unfinished.
    bool play_game(int number)
    {
        record_event(g_, number, game_start_event{white_points_, black_points_});
        expected_ = mat_game{number, white_points_, black_points_, {}, mat_end::unfinished};
        followed_ = true;
        board_ = starting_position();
        cube_ = 1;
        owner_ = CUBE_CENTRED;
        check_kept();

        const int white_die = c_.die();
        int black_die = 1 + c_.below(5);
        if (black_die >= white_die)
            ++black_die;
        colour_code turn = white_die > black_die ? WHITE : BLACK;
        event(opening_roll_event{turn, white_die, black_die});
        for (int turns = 0; turns < TURN_LIMIT; ++turns) {
            if (!play_turn(turn, turns == 0, white_die, black_die))
                return true;
            turn = opponent(turn);
        }
        return false;
    }

private:
    template <typename Event>
    void event(const Event& e)
    {
        record_event(g_, e);
        check_kept();
    }

    void expect(const mat_record& r)
    {
        if (followed_)
            expected_.records.push_back(r);
    }

    // One turn; false when the game ended in it.
    bool play_turn(colour_code side, bool first, int opening_white, int opening_black)
    {
        const colour_code other = opponent(side);
        if (!first && shut_out(board_, side)) {
            expect(roll_record(side, 6, 6));
            event(shut_out_event{side});
            return true;
        }
        if (!first) {
            const int action = c_.below(64);
            if (action == 0) {  // a quit at the roll prompt
                win(other, cube_);
                return false;
            }
            if (action == 1) {  // a position loaded: the rest of the game goes unrecorded
                const std::string id = position_id(board_, side);
                if (followed_) {
                    expect(mat_record{mat_kind::comment, WHITE, 0, 0, {}, 0, id});
                    expected_.end = mat_end::loaded;
                }
                followed_ = false;
                event(load_event{id});
            }
            const bool may_double = cube_ < 64 && (owner_ == CUBE_CENTRED || owner_ == cube_owned_by(side));
            if (action <= 3 && action >= 2 && may_double) {
                expect(cube_record(mat_kind::doubles, side, cube_ * 2));
                event(double_event{side});
                if (c_.one_in(2)) {
                    expect(cube_record(mat_kind::takes, other));
                    event(answer_event{other, true});
                    cube_ *= 2;
                    owner_ = cube_owned_by(other);
                } else {
                    // The drop is written with the win that it gives.
                    event(answer_event{other, false});
                    expect(cube_record(mat_kind::drops, other));
                    win(side, cube_);
                    return false;
                }
            }
        }
        const int die1 = first ? opening_white : c_.die();
        const int die2 = first ? opening_black : c_.die();
        int count = 0;
        const std::vector<legal_move>& moves = legal_moves(board_, side, die1, die2, count);
        if (count == 0) {
            expect(roll_record(side, die1, die2));
            event(roll_event{side, die1, die2, checker_move{side, 0, {}}});
            return true;
        }
        if (moves.empty())
            fail(kept(), "a roll that can be used with no move found");
        if (c_.one_in(first ? 8 : 64)) {  // a quit at the move prompt
            if (expected_.records.empty())
                expect(roll_record(side, die1, die2));  // the opening roll, with no move
            win(other, cube_);
            return false;
        }
        const legal_move move = moves[static_cast<std::size_t>(c_.below(static_cast<int>(moves.size())))];
        checker_move played{side, count, {}};
        std::vector<mat_step> steps;
        for (int i = 0; i < count; ++i) {
            steps.push_back(play_step(board_, side, move.starts[i], move.dice[i]));
            played.steps[static_cast<std::size_t>(i)] = checker_step{move.starts[i], move.dice[i], steps.back().hit};
        }
        expect(roll_record(side, die1, die2, steps));
        event(roll_event{side, die1, die2, played});
        if (checkers_on_board(board_, side) == 0) {
            win(side, bear_off_points(board_, side, cube_));
            return false;
        }
        return true;
    }

    void win(colour_code winner, int points)
    {
        (winner == WHITE ? white_points_ : black_points_) += points;
        if (followed_) {
            expect(cube_record(mat_kind::wins, winner, points));
            expected_.end = mat_end::won;
        }
        event(win_event{winner, points});
        // The game is whole: it joins the whole games, read once for good.
        const std::string text = record_text(g_);
        whole_ += text;
        current_.clear();
        const std::vector<mat_game> read = read_checked(text, reader_, false);
        if (read.size() != 1)
            fail(kept(), "a whole game does not read as one game");
        if (!(read[0] == expected_))
            fail(kept(), read[0], expected_);
        g_ = game_record{};
    }

    // What a signal would write now.
    std::string kept() const { return header_ + whole_ + current_; }

    // The kept text: the whole games, and the game under way once it has a turn.
    void check_kept()
    {
        const bool shown = !expected_.records.empty();
        if (g_.has_turns != shown)
            fail(kept(), shown ? "the game under way has turns but is not kept" : "a game with no turn is kept");
        current_ = shown ? record_text(g_) : "";
        layout_reader reader = reader_;
        const std::vector<mat_game> read = read_checked(current_, reader, true);
        if (read.size() != (shown ? 1u : 0u))
            fail(kept(), "the game under way does not read as one game");
        if (shown && !(read[0] == expected_))
            fail(kept(), read[0], expected_);
    }

    std::vector<mat_game> read_checked(const std::string& text, layout_reader& reader, bool may_end_unfinished)
    {
        std::vector<mat_game> games;
        const std::string fault = reader.read(text, may_end_unfinished, games);
        if (!fault.empty())
            fail(kept(), fault.c_str());
        return games;
    }

    choices& c_;
    std::string header_;
    std::string whole_;
    std::string current_;  // the game under way, as last read
    layout_reader reader_;  // after the header and the whole games
    game_record g_;
    mat_game expected_;
    bool followed_ = true;
    board_array board_{};
    int cube_ = 1;
    cube_owner_code owner_ = CUBE_CENTRED;
    std::int32_t white_points_ = 0;
    std::int32_t black_points_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    choices c(data, size);
    run r(c);
    const int games = 1 + c.below(3);
    for (int number = 1; number <= games; ++number)
        if (!r.play_game(number))
            break;
    return 0;
}
