// The file that keeps the match record: created only where none exists,
// each whole game handed to the operating system in one write, cut back to
// the last whole game when a write fails, synced when the run ends, and
// removed when nothing went into it. The path is used as given; in messages
// it is shown escaped.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

struct record_file {
    int fd = -1;
    std::string path;
    std::string directory;  // the directory that holds the file's name
    off_t whole = 0;        // bytes of whole games written so far
};

enum class record_open { created, exists, failed };

// Creates the file, which must not exist. On `exists` or `failed` the
// message to show ("velk: ...") is in `message`.
record_open open_record_file(const char* path, record_file& f, std::string& message);

// Appends `text` after the whole games with one write (taken up again only
// when the system writes less). On failure the file is cut back to the whole
// games and `message` says "velk: cannot write the record FILE: <reason>".
bool append_record(record_file& f, const std::string& text, std::string& message);

// Syncs the file to the disk and closes it; a file with nothing in it is
// removed instead (as long as the path still names it). False, with the
// message, when the sync fails.
bool close_record_file(record_file& f, std::string& message);

// For the handler of a signal that ends the run, so async-signal-safe: puts
// `text` (and a newline when `newline`) after the first `at` bytes of the
// file, in place of whatever follows them, and syncs the file; when that
// fails, the file is cut back to the `at` bytes. A file left empty is
// removed, as close_record_file does.
void write_record_at_signal(const record_file& f, off_t at, std::string_view text, bool newline);
