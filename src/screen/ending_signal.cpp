// The ending signals, the last step taken when one comes from outside, its
// handlers where no terminal has any, and SIGXFSZ ignored.
#include "screen/ending_signal.h"

#include <csignal>

namespace {

constexpr ending_signal signals[] = {
    {SIGSEGV, true},  {SIGBUS, true},    {SIGFPE, true},    {SIGILL, true},    {SIGTRAP, true},  {SIGSYS, true},
    {SIGINT, false},  {SIGTERM, false},  {SIGHUP, false},   {SIGQUIT, false},  {SIGABRT, false}, {SIGUSR1, false},
    {SIGUSR2, false}, {SIGALRM, false},  {SIGPIPE, false},  {SIGXCPU, false},  {SIGVTALRM, false}, {SIGPROF, false},
    {SIGIO, false},   {SIGPWR, false},   {SIGSTKFLT, false},
};

// Set by the main code before any signal may need it; a handler reads it.
volatile ending_step the_step = nullptr;
volatile sig_atomic_t step_taken = 0;

// Ends the program of `sig` as its default action does, after the step.
void end_of_signal(int sig)
{
    take_ending_step();
    raise_with_default_action(sig);
}

// The signals that end the program from outside: held while a handler of
// one of them runs.
sigset_t from_outside()
{
    sigset_t set;
    sigemptyset(&set);
    for (const ending_signal& s : signals)
        if (!s.fault)
            sigaddset(&set, s.sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        sigaddset(&set, sig);
    return set;
}

}  // namespace

bool ignored_by_caller(int sig)
{
    struct sigaction old{};
    return sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

void raise_with_default_action(int sig)
{
    struct sigaction sa{};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
}

std::span<const ending_signal> ending_signals() { return signals; }

void ignore_file_size_signal()
{
    struct sigaction sa{};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGXFSZ, &sa, nullptr);
}

ending_signals_held::ending_signals_held()
{
    const sigset_t held = from_outside();
    sigprocmask(SIG_BLOCK, &held, &before_);
}

ending_signals_held::~ending_signals_held() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

void set_ending_step(ending_step step)
{
    step_taken = 0;
    the_step = step;
}

void take_ending_step()
{
    const ending_step step = the_step;
    if (step == nullptr || step_taken)
        return;
    step_taken = 1;
    step();
}

void catch_ending_signals()
{
    struct sigaction sa{};
    sa.sa_handler = end_of_signal;
    sa.sa_mask = from_outside();
    sa.sa_flags = SA_RESTART;
    for (const ending_signal& s : signals)
        if (!s.fault && !ignored_by_caller(s.sig))
            sigaction(s.sig, &sa, nullptr);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        if (!ignored_by_caller(sig))
            sigaction(sig, &sa, nullptr);
}
