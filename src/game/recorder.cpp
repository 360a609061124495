// Recording a run: the file made with the first turn, the header with the
// first game, each game as it ends, the unfinished game and the sync at the
// end.
#include "game/recorder.h"

#include <cstdio>
#include <ctime>

#include "game/record_history.h"
#include "game/record_signal.h"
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

// A game begins, with the points won before it.
void record_game_start(run_recorder& r, const game_start_event& e)
{
    record_event(r.game, ++r.games, e);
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
void record_and_keep(run_recorder& r, const Event& e)
{
    record_event(r.game, e);
    keep_game_ready(r);
}

}  // namespace

record_check start_recording(run_recorder& r, const char* path, std::string& message)
{
    r = run_recorder{};
    return check_record_file(path, r.file, message);
}

void resume_recording(run_recorder& r, const record_file& file, int games, const table* unfinished,
                      const std::string& separator)
{
    r = run_recorder{};
    r.file = file;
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

game_hooks recording_hooks(run_recorder& r)
{
    game_hooks hooks;
    hooks.run_started = [&r](const run_settings& s) {
        r.header = record_header(record_date(), !s.white_is_computer, !s.black_is_computer);
    };
    hooks.game_started = [&r](const game_start_event& e) { record_game_start(r, e); };
    hooks.opening_rolled = [&r](const opening_roll_event& e) { record_and_keep(r, e); };
    hooks.rolled = [&r](const roll_event& e) { record_and_keep(r, e); };
    hooks.shut_out = [&r](const shut_out_event& e) { record_and_keep(r, e); };
    hooks.doubled = [&r](const double_event& e) { record_and_keep(r, e); };
    hooks.answered = [&r](const answer_event& e) { record_and_keep(r, e); };
    hooks.loaded = [&r](const load_event& e) { record_and_keep(r, e); };
    hooks.won = [&r](const win_event& e) {
        record_and_keep(r, e);
        record_game_end(r);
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
