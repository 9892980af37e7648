/*
 * Ending signals run a handler that calls the stored give-back function and then raises the same
 * signal with its default action. Faults take a second path, which keeps the earlier action of
 * each signal in a table so that it can be put back. GiveTerminalBackOnEnding stores the function
 * and then installs both kinds of handler.
 */
#include "posix/ending_signals.h"

namespace mdx {

namespace {

// Set once, before any handler that reads it is installed.
GiveTerminalBack g_give_back = nullptr;

void OnEndingSignal(int signal_number) {
  g_give_back();
  RaiseDefault(signal_number);
}

// What was there before: a fault of an instruction meets it when the instruction runs again,
// one sent by a process is delivered again.
struct sigaction g_before_fault[NSIG];

void OnFault(int signal_number, siginfo_t* info, void*) {
  g_give_back();
  // Put back before returning: a faulting instruction that runs again would otherwise land in this
  // handler over and over.
  sigaction(signal_number, &g_before_fault[signal_number], nullptr);
  if (info->si_code <= 0) RaiseDefault(signal_number);
}

void HandleFault(int signal_number) {
  // A null new action only queries, so the table entry is filled before OnFault can need it.
  if (sigaction(signal_number, nullptr, &g_before_fault[signal_number]) != 0) return;
  if (g_before_fault[signal_number].sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_sigaction = OnFault;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void Handle(int signal_number, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(signal_number, &action, nullptr);
}

void HandleUnlessIgnored(int signal_number, void (*handler)(int)) {
  struct sigaction found = {};
  if (sigaction(signal_number, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) return;
  Handle(signal_number, handler);
}

void RaiseDefault(int signal_number) {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  // Unblocked only after the default action is set, since a pending instance may be delivered
  // right here.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal_number);
}

void GiveTerminalBackOnEnding(GiveTerminalBack give_back, std::span<const int> ending) {
  g_give_back = give_back;
  for (const int signal_number : ending) HandleUnlessIgnored(signal_number, OnEndingSignal);
  // SIGRTMIN and SIGRTMAX may be known only at run time, hence a loop, with both ends included.
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    HandleUnlessIgnored(signal_number, OnEndingSignal);
  }
  for (const int signal_number : kFaultSignals) HandleFault(signal_number);
}

}  // namespace mdx
