// The file that keeps the match record: its name checked at start-up,
// created only when there is something to keep and only where no file
// exists, each whole game handed to the operating system in one write, cut
// back to the last whole game when a write fails, synced when the run ends,
// and removed when nothing went into it. The path is used as given; in
// messages it is shown escaped.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

struct record_file {
    int fd = -1;            // -1 until the file is created
    std::string path;
    std::string directory;  // the directory that holds the file's name
    off_t whole = 0;        // bytes of whole games written so far
    std::string tail;       // what an earlier run left after the whole games (a game unfinished), until replaced
};

enum class record_check { can_create, exists, cannot_create };

// The file of the k-th match of a run (k from 1): the path given for the
// first, then the path with "-k" before its extension ("game.mat",
// "game-2.mat"; "games" has none: "games-2"). A name's leading dot starts
// no extension.
std::string match_file_path(const std::string& path, int k);

// Checks, creating nothing, that `path` names no file yet (not even a
// dangling link) and that a file could be made there (its directory exists
// and may be written to), and readies `f` for create_record_file. On
// `exists` or `cannot_create` the message to show ("velk: ...") is in
// `message`.
record_check check_record_file(const char* path, record_file& f, std::string& message);

// Creates the checked file, which must still not exist. False, with
// "velk: cannot write the record FILE: <reason>" in `message`, when it
// cannot be made after all (someone made it meanwhile, the disk is full).
bool create_record_file(record_file& f, std::string& message);

// Opens the record `path` of an earlier run to go on with it: its first
// `whole` bytes are whole games, and `tail` (the rest, a game left
// unfinished) is replaced by the next write. False, with "velk: cannot
// write the record FILE: <reason>" in `message`, when it cannot be opened
// for writing.
bool reopen_record_file(record_file& f, const std::string& path, off_t whole, std::string_view tail,
                        std::string& message);

// Appends `text` after the whole games with one write (taken up again only
// when the system writes less). On failure the file is cut back to the whole
// games (and what an earlier run left after them) and `message` says "velk: cannot write the record FILE: <reason>".
bool append_record(record_file& f, const std::string& text, std::string& message);

// Syncs the file to the disk and closes it; a file with nothing in it is
// removed instead (as long as the path still names it). Nothing to do when
// it was never created. False, with the message, when the sync fails.
bool close_record_file(record_file& f, std::string& message);

// For the handler of a signal that ends the run, so async-signal-safe: puts
// `text` (and a newline when `newline`) after the first `at` bytes of the
// file, in place of whatever follows them, and syncs the file; when that
// fails, the file is cut back to the `at` bytes. A file left empty is
// removed, as close_record_file does. Nothing happens when the file has not
// been created.
void write_record_at_signal(const record_file& f, off_t at, std::string_view text, bool newline);
