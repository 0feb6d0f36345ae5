#include <unistd.h>

#include <iostream>

#include "cli_app.h"

int main(int argc, char** argv) {
  skarnet::cli::CliIo io{std::cin, std::cout, std::cerr, isatty(STDERR_FILENO) == 1};
  return skarnet::cli::RunCli(argc, argv, io);
}
