// Going on with a recorded session: the record read back and replayed, the
// file opened again to take the rest of the play, and the run from the
// state the record ends in.
#pragma once

#include <optional>
#include <string>

#include "engine/table.h"
#include "game/game.h"
#include "game/options.h"
#include "game/recorder.h"

struct resumed_session {
    run_totals totals{0, 0, 0};        // the finished games of the record, their points and its match
    std::optional<table> unfinished;   // the game to go on with, when the record left one under way
    bool last_finished = false;        // the session, or the match, has ended: ask before a new one
};

// Reads and replays the record at `path`, and opens it again so that the
// run's games go after its own (the game it left unfinished rewritten whole
// when it ends). False, with the one line to show in `message`, when the
// file cannot be read or written, is no match file, holds what velk's
// rules do not allow (the line and the reason). The file is not changed.
bool start_resuming(const char* path, run_recorder& r, resumed_session& s, std::string& message);

// The run: the colour question, then the unfinished game from where it
// stands, or a match's next game, or the question whether to start a new
// game (a new match, in a file of its own) when the session's last game or
// the match has ended; then game after game as any run. Returns the totals,
// the record's games included.
run_totals run_resumed(const command_options& options, resumed_session& s, const game_hooks& hooks);
