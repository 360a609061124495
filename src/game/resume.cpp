// Going on with a recorded session: reading the file, replaying it,
// reopening it behind its whole games, and the run that follows.
#include "game/resume.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "game/match.h"
#include "game/record_reader.h"
#include "screen/console.h"
#include "screen/escaped.h"
#include "screen/input_end.h"
#include "ui/pace.h"

namespace {

// No match file comes near this size: a larger file is refused rather
// than read into memory.
constexpr off_t MAX_RECORD_BYTES = 64 << 20;

// The whole file; false with the reason when it cannot be read. Only a
// regular file is read (a device or a pipe could go on for ever).
bool read_whole_file(const char* path, std::string& text, std::string& why)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat s {};
    if (fd < 0 || fstat(fd, &s) != 0) {
        why = std::strerror(errno);
        if (fd >= 0)
            close(fd);
        return false;
    }
    if (!S_ISREG(s.st_mode) || s.st_size > MAX_RECORD_BYTES) {
        why = S_ISDIR(s.st_mode) ? std::strerror(EISDIR) : S_ISREG(s.st_mode) ? "too large for a match file"
                                                                              : "not a regular file";
        close(fd);
        return false;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "";
            close(fd);
            return n == 0;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// Where line `number` (from 1) begins in `text`.
std::size_t line_start(const std::string& text, int number)
{
    std::size_t at = 0;
    for (int k = 1; k < number && at != std::string::npos; ++k) {
        at = text.find('\n', at);
        if (at != std::string::npos)
            ++at;
    }
    return at == std::string::npos ? text.size() : at;
}

// What goes before the next game so that an empty line ends the one before
// it (a file cut short may lack it).
std::string separator_before(const std::string& text)
{
    if (text.empty() || text.ends_with("\n\n"))
        return "";
    return text.ends_with('\n') ? "\n" : "\n\n";
}

}  // namespace

bool start_resuming(const char* path, run_recorder& r, resumed_session& s, std::string& message)
{
    std::string text;
    std::string why_not;
    if (!read_whole_file(path, text, why_not)) {
        message = "velk: cannot read the record " + escaped(path) + ": " + why_not;
        return false;
    }
    replayed_record replayed;
    record_refusal why;
    if (!replay_record(text, replayed, why)) {
        message = refusal_message(path, why);
        return false;
    }
    s = resumed_session{};
    std::size_t whole = text.size();
    int games = static_cast<int>(replayed.games.size());
    if (!replayed.games.empty() && !replayed.games.back().over()) {
        // The game under way is rewritten whole when it ends.
        whole = line_start(text, replayed.record.games.back().line);
        --games;
        if (!replayed.games.back().history().empty())
            s.unfinished = std::move(replayed.games.back());
        replayed.games.pop_back();
    } else {
        // A money session asks before its next game, and so does a match
        // that has ended; a match under way goes on with its next game.
        s.last_finished = !replayed.games.empty() && (replayed.next.length == 0 || match_over(replayed.next));
        if (replayed.record.cut_game_line != 0)
            whole = line_start(text, replayed.record.cut_game_line);
    }
    // The match (or the session's score) before the game to go on with.
    s.totals.games_played = games;
    s.totals.match = replayed.next;
    s.totals.white_points = replayed.next.score[code_of(WHITE)];
    s.totals.black_points = replayed.next.score[code_of(BLACK)];
    if (s.totals.match.length > 0 && match_over(s.totals.match)) {
        s.totals.matches_played = 1;
        ++(match_leader(s.totals.match) == BLACK ? s.totals.black_matches : s.totals.white_matches);
    }
    record_file file;
    if (!reopen_record_file(file, path, static_cast<off_t>(whole), std::string_view(text).substr(whole), message))
        return false;
    resume_recording(r, file, games, s.unfinished ? &*s.unfinished : nullptr, separator_before(text.substr(0, whole)));
    return true;
}

run_totals run_resumed(const command_options& options, resumed_session& s, const game_hooks& hooks)
{
    run_totals totals = s.totals;
    try {
        run_settings settings = start_run(0, options.level);
        settings.dice = options.dice;
        settings.match_length = totals.match.length;
        if (hooks.run_started)
            hooks.run_started(settings);
        if (s.last_finished) {
            const bool match = totals.match.length > 0;
            con_puts(match ? "The record's match has ended. Start a new match? "
                           : "The record's last game has ended. Start a new game? ");
            const int key = get_key();
            if (key != 'Y' && key != 'y')
                return totals;
            if (match)
                totals.match = match_state{.length = totals.match.length};
        }
        run_view view{pacer(options.paced), options.debug_level, options.tutor, side_notes{}};
        totals.review = review_for(settings, options.level);
        match_loop(settings, totals, hooks, view, std::move(s.unfinished));
    } catch (const end_of_input&) {
        // The games counted so far stand; the one under way goes to the record.
    } catch (const run_stopped&) {
        // The same, when a hook ended the run.
    }
    return totals;
}
