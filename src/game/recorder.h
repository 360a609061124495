// Recording a run: the match record's text and its file together. The
// games reach the recorder as events; the file is created with the first
// turn recorded, each finished game goes to it as a whole, and the end of
// the run adds the game left unfinished. In a run of matches each match
// has a file of its own (match_file_path), each made under the same rule.
#pragma once

#include <string>

#include "game/game.h"
#include "game/record.h"
#include "game/record_file.h"

struct run_recorder {
    record_file file;
    std::string first_path;   // the path given: the file of the first match, or of the whole run
    std::string file_header;  // what opens each file
    std::string header;  // goes in with the file's first game
    int matches = 0;     // matches begun
    game_record game;
    std::size_t kept = 0;  // bytes of the game's text kept ready for a signal
    int games = 0;       // games begun in the file
    std::string failure;  // why a game could not be written ("velk: cannot write the record FILE: <reason>")
};

// Checks that the record file can be created for the run, creating nothing
// yet; the message says why it cannot. Once the file is created and until
// stop_recording, a signal that ends the run writes the game under way
// last, as the end of the run does; before, it leaves no file.
record_check start_recording(run_recorder& r, const char* path, std::string& message);

// Goes on with the record of an earlier run, `file` open on it: the header
// and `games` games are in it, and `unfinished` (when given) is the table of
// the game it left unfinished, recorded again from its history so that the
// game is written whole, its turns numbered on, when it ends (or the run
// does, or a signal ends it). `separator` goes before the first game
// written (the empty line that a file cut short lacks). A match begun
// after the record's own goes to a file of its own, as in a run of matches
// (match_file_path with the record's path).
void resume_recording(run_recorder& r, const record_file& file, int games, const table* unfinished,
                      const std::string& separator);

// What has just gone into a game's record: the start of a game, an event
// of it, or its end (its win).
// A take-back has the game's record written again from what stands.
enum class record_step { game_begun, event, game_ended, rewritten };

// The hooks that write each event of a game within its turns (no start and
// no end) into `game`, `after` called once each has gone in.
game_hooks turn_event_hooks(game_record& game, const std::function<void(record_step)>& after);

// The hooks that write the games of a run into `game`, numbering them in
// `games` (from 1), each event as it is told; `after` is called once each
// has gone in.
game_hooks game_text_hooks(game_record& game, int& games, std::function<void(record_step)> after);

// The hooks through which the games of a run reach the recorder. A hook
// that cannot write (or create) the file throws run_stopped, with the
// reason in `failure`.
game_hooks recording_hooks(run_recorder& r);

// The end of the run: the game under way, if it recorded anything, goes in
// last without a "Wins" line (unless writing has already failed); then the
// file is synced, or removed when nothing went in. False, with the message
// in `failure`, when a write or the sync has failed.
bool stop_recording(run_recorder& r);
