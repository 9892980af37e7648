// The signals that end a process, for the programs that hold a terminal in a mode of their own:
// each gives the terminal back before the signal takes its default course, so that no way of
// ending leaves the terminal raw or hidden.
#pragma once

#include <csignal>
#include <cstddef>
#include <span>

namespace mdx {

// Puts the terminal back from inside a signal handler, with async-signal-safe calls only.
using GiveTerminalBack = void (*)();

// The signals sent from outside the process whose default action ends it, but SIGINT (the
// keyboard's break) and SIGPIPE (a closed pipe, which the failed write reports); the real-time
// signals end it too. The first kAskToEndCount ask the program to end (terminate, hang up,
// quit), and a program may take them as a break; the others end it without asking.
inline constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,    SIGQUIT,  SIGUSR1, SIGUSR2,
                                         SIGALRM, SIGVTALRM, SIGPROF,  SIGXCPU, SIGXFSZ,
                                         SIGIO,   SIGPWR,    SIGSTKFLT};
inline constexpr std::size_t kAskToEndCount = 3;

// Faults of the process's own instructions, which end it too.
inline constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// Catches the signal with `handler`, without SA_RESTART: a waiting read or write returns, and
// its caller notices the flag the handler set.
void Handle(int signal_number, void (*handler)(int));

// The same, unless the signal was ignored when the program started: under nohup, or as a
// script's background job, the parent has chosen so.
void HandleUnlessIgnored(int signal_number, void (*handler)(int));

// Delivers the signal again with its default action, at once: it is blocked while its own
// handler runs.
void RaiseDefault(int signal_number);

// Makes every signal of `ending`, every real-time signal and every fault give the terminal
// back through `give_back` and then end the process as it would have without the handler: by
// the signal's default action, or after a fault by the handler that was there before (a
// sanitizer's report, or the default). Ignored ones stay ignored.
void GiveTerminalBackOnEnding(GiveTerminalBack give_back, std::span<const int> ending);

}  // namespace mdx
