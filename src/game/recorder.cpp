// Recording a run: the file made with the first turn, the header with the
// first game, each game as it ends, the unfinished game and the sync at the
// end.
#include "game/recorder.h"

#include <cstdio>
#include <ctime>

#include "game/record_history.h"
#include "game/record_signal.h"
#include "game/take_back.h"
#include "screen/ending_signal.h"

namespace {

// The file is made when there is first something to keep, in the main flow
// (never in a signal handler), and handed to the signal keeping with the
// ending signals held: a signal sees either no file (and leaves none) or
// the file with nothing shown yet for it (and removes it, being empty).
// When it cannot be made the reason is kept in `failure` and the run ends
// at once, as after any failed write.
void create_file_once(run_recorder& r)
{
    if (r.file.fd >= 0)
        return;
    const ending_signals_held held;
    if (!create_record_file(r.file, r.failure))
        throw run_stopped{};
    start_keeping(r.file);
}

// What a signal would write now: the game's text so far (once it has a
// turn), after the header when it is the first.
void keep_game_ready(run_recorder& r)
{
    keep_more(std::string_view(r.game.text).substr(r.kept));
    r.kept = r.game.text.size();
    if (r.game.has_turns) {
        create_file_once(r);
        keep_shown(r.game.line_open);
    }
}

// Today's date for the header, as YYYY.MM.DD.
std::string record_date()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[48];
    std::snprintf(date, sizeof date, "%04d.%02d.%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return date;
}

// A match after the first: the file of the match before is closed (synced,
// or removed if empty), and the next one checked and readied as the first
// was. When it cannot be made the reason is kept in `failure` and the run
// ends at once.
void begin_match_file(run_recorder& r)
{
    ++r.matches;
    if (r.matches == 1)
        return;
    stop_keeping();
    std::string message;
    if (!close_record_file(r.file, message) ||
        check_record_file(match_file_path(r.first_path, r.matches).c_str(), r.file, message) !=
            record_check::can_create) {
        r.failure = message;
        throw run_stopped{};
    }
    r.header = r.file_header;
    r.games = 0;
}

// A game has begun, with the points won before it.
void record_game_start(run_recorder& r)
{
    keep_whole(r.file.whole);
    keep_more(r.header);
    r.kept = 0;
    keep_game_ready(r);
}

// A game has ended (its win recorded): it goes to the file. When it cannot,
// the reason is kept in `failure` and run_stopped ends the run at once.
void record_game_end(run_recorder& r)
{
    const std::string text = r.header + record_text(r.game);
    r.game = game_record{};
    r.kept = 0;
    create_file_once(r);  // a game may end before any turn
    const bool written = append_record(r.file, text, r.failure);
    keep_whole(r.file.whole);
    if (!written)
        throw run_stopped{};
    r.header.clear();
}

template <typename Event>
std::function<void(const Event&)> into(game_record& game, const std::function<void(record_step)>& after,
                                      record_step step = record_step::event)
{
    return [&game, after, step](const Event& e) {
        record_event(game, e);
        after(step);
    };
}

}  // namespace

record_check start_recording(run_recorder& r, const char* path, std::string& message)
{
    r = run_recorder{};
    r.first_path = path;
    return check_record_file(path, r.file, message);
}

void resume_recording(run_recorder& r, const record_file& file, int games, const table* unfinished,
                      const std::string& separator)
{
    r = run_recorder{};
    r.file = file;
    r.first_path = file.path;
    // The record's own match is begun once it holds a game: a new match
    // after it has a file of its own.
    r.matches = games > 0 || unfinished != nullptr ? 1 : 0;
    r.games = games;
    r.header = separator;
    start_keeping(r.file);
    keep_whole(r.file.whole);
    if (unfinished == nullptr)
        return;
    keep_more(r.header);
    record_history(r.game, ++r.games, *unfinished);
    keep_game_ready(r);
}

game_hooks turn_event_hooks(game_record& game, const std::function<void(record_step)>& after)
{
    game_hooks hooks;
    hooks.opening_rolled = into<opening_roll_event>(game, after);
    hooks.rolled = into<roll_event>(game, after);
    hooks.shut_out = into<shut_out_event>(game, after);
    hooks.doubled = into<double_event>(game, after);
    hooks.answered = into<answer_event>(game, after);
    hooks.loaded = into<load_event>(game, after);
    return hooks;
}

game_hooks game_text_hooks(game_record& game, int& games, std::function<void(record_step)> after)
{
    game_hooks hooks = turn_event_hooks(game, after);
    hooks.game_started = [&game, &games, after](const game_start_event& e) {
        record_event(game, ++games, e);
        after(record_step::game_begun);
    };
    hooks.won = into<win_event>(game, after, record_step::game_ended);
    // After a take-back the game is written again from its start, its
    // events told from the table's history as they were.
    hooks.taken_back = [&game, after](const table& t) {
        record_event(game, game.number, game.start);
        tell_history(t, turn_event_hooks(game, [](record_step) {}));
        after(record_step::rewritten);
    };
    return hooks;
}

game_hooks recording_hooks(run_recorder& r)
{
    game_hooks hooks = game_text_hooks(r.game, r.games, [&r](record_step step) {
        if (step == record_step::game_begun || step == record_step::rewritten)
            record_game_start(r);
        else
            keep_game_ready(r);
        if (step == record_step::game_ended)
            record_game_end(r);
    });
    // A match's first game opens the match's file before it is numbered in it.
    hooks.game_started = [&r, numbered = hooks.game_started](const game_start_event& e) {
        if (e.starts_match)
            begin_match_file(r);
        numbered(e);
    };
    hooks.run_started = [&r](const run_settings& s) {
        r.file_header = record_header(record_date(), !s.white_is_computer, !s.black_is_computer, s.match_length);
        if (r.file.fd < 0)  // a resumed record is open already, with its header
            r.header = r.file_header;
    };
    return hooks;
}

bool stop_recording(run_recorder& r)
{
    bool ok = r.failure.empty();
    if (ok && r.game.has_turns && !r.game.finished)
        ok = append_record(r.file, r.header + record_text(r.game), r.failure);
    r.game = game_record{};
    stop_keeping();
    std::string message;
    if (!close_record_file(r.file, message) && ok) {
        r.failure = message;
        ok = false;
    }
    return ok;
}
