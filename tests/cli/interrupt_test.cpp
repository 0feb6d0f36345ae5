// Ctrl+C during a search ends the command cleanly: no answer, status 130.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/cli_app.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/stat_blocks.h"

namespace skarnet::cli {
namespace {

using test::kOgre;

TEST(Interrupt, StopsEverySearchingCommand) {
  SearchCancel interrupt;
  interrupt.Cancel();
  const struct {
    std::vector<std::string> args;
    std::string input;
  } cases[] = {
      {{"match", "--quiet", "-c", "99999999", "-m", "20", kOgre}, ""},
      {{"curve", "--quiet", "-c", "99999999", kOgre}, ""},
      {{"curve", "--quiet", "--exact", kOgre}, ""},
      {{"batch", "-c", "99999999", "-"}, std::string(kOgre) + "\n" + kOgre + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    const CliResult r = RunCliWith(c.args, c.input, &interrupt);
    EXPECT_EQ(r.code, kExitInterrupted) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// The real program under a real SIGINT, sent once it has begun its search:
// its reading notes on standard error come just before.
TEST(Interrupt, CtrlCEndsTheProgramWithStatus130) {
  int errPipe[2], outPipe[2];
  ASSERT_EQ(pipe(errPipe), 0);
  ASSERT_EQ(pipe(outPipe), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    close(outPipe[0]);
    close(errPipe[0]);
    // No hit points: a reading note, then a search of 20 million combats a level.
    execl(SKARNET_CLI_PATH, SKARNET_CLI_PATH, "match", "-c", "99999999", "-m", "20",
          "Wisp: AC 30; Atk touch +30 (1d4)", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  char c = 0;
  ASSERT_EQ(read(errPipe[0], &c, 1), 1) << "no reading note";
  kill(child, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), kExitInterrupted);
  EXPECT_EQ(read(outPipe[0], &c, 1), 0) << "printed an answer";
  close(outPipe[0]);
  close(errPipe[0]);
}

}  // namespace
}  // namespace skarnet::cli
