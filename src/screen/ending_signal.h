// The signals that end the program, and a last step the program may take
// when one of them ends it from outside (Ctrl-C, a hang-up, kill): written
// out what must not be lost, from the signal handler itself. Also the one
// signal the program ignores, that of a file size limit.
#pragma once

#include <signal.h>

#include <span>

// A signal whose default action ends the process, and whether it is a fault
// of the running code (after which nothing it holds can be trusted) rather
// than a message from outside. SIGXFSZ is not one of them: the program
// ignores it (ignore_file_size_signal).
struct ending_signal {
    int sig;
    bool fault;
};
std::span<const ending_signal> ending_signals();

// The last step runs inside a signal handler, with the other asynchronous
// signals held: it may make async-signal-safe calls only, and must not
// depend on the state of whatever it interrupted. Null: no step.
using ending_step = void (*)();
void set_ending_step(ending_step step);

// Takes the step set last, once at most (from a handler of an ending signal that is
// not a fault).
void take_ending_step();

// True when `sig` is ignored: a caller that ignored it when it started the
// program wants it to stay ignored, so no handler replaces that.
bool ignored_by_caller(int sig);

// A write past the file size limit (ulimit -f) raises SIGXFSZ, whose default
// action ends the program without a word; ignored, the write fails with
// EFBIG instead and is reported as any failed write. A SIGXFSZ sent with
// kill is then ignored too.
void ignore_file_size_signal();

// Holds the signals that end the program from outside for as long as it
// lives: a change that their last step reads is then seen by it whole or
// not at all.
class ending_signals_held {
public:
    ending_signals_held();
    ~ending_signals_held();
    ending_signals_held(const ending_signals_held&) = delete;
    ending_signals_held& operator=(const ending_signals_held&) = delete;

private:
    sigset_t before_;
};

// Puts back the default action of `sig`, lets it through and raises it: the
// program ends (or stops) as that signal would have ended it without a
// handler. Async-signal-safe.
void raise_with_default_action(int sig);

// Where no terminal handles the ending signals (standard input or output is
// no terminal), handlers that take the step and then end the program of the
// same signal, as it would have ended without them. Signals the caller
// ignored stay ignored.
void catch_ending_signals();
