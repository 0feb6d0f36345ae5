#include <unistd.h>

#include <csignal>
#include <iostream>

#include "cli/cli_app.h"
#include "sim/search_cancel.h"

namespace {

skarnet::SearchCancel interrupt;

// The first Ctrl+C during a search stops it, and the command ends cleanly
// (the progress line erased, status 130); a second one, the default way.
extern "C" void OnInterrupt(int) {
  interrupt.Cancel();
  std::signal(SIGINT, SIG_DFL);
}

void ArmInterrupt() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  skarnet::cli::CliIo io{std::cin, std::cout, std::cerr, isatty(STDERR_FILENO) == 1, &interrupt, ArmInterrupt};
  return skarnet::cli::RunCli(argc, argv, io);
}
