// Whatever reaches the command line, it answers: a clear one-line message
// and status 2 for bad options, a defined result for any stat block, or the
// fight's refusal of a text that holds no monster.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"

namespace skarnet::cli {
namespace {

std::string ManyEntries(std::size_t bytes) {
  std::string text = "Swarm: AC 12; hp 3; Atk ";
  while (text.size() < bytes) text += "a, ";
  return text;
}

TEST(CommandLineDoors, AnyInputGetsAnAnswer) {
  const std::string binary("\x00\x01\xff\xfe Atk +9 (1d6)\n", 16);
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    int code;
    const char* fragment;  // of standard output, or of standard error when refused
  } cases[] = {
      {"closed standard input", {"parse", "--json"}, "", 0, "\"name\":\"\""},
      {"binary standard input", {"parse", "--json", "-"}, binary, 0, "\"melee\":[]"},
      {"bytes that are not UTF-8", {"parse", "--json", "\xc3\x28: AC 5"}, "", 0, "\xef\xbf\xbd"},
      {"long line of entries", {"parse", "--json"}, ManyEntries(400'000), 0, "\"name\":\"Swarm\""},
      {"empty stat block", {"match", "--seed", "1", ""}, "", 1, "no monster to fight: the stat block is empty"},
      {"long stat block in a search", {"match", "--seed", "1", "-c", "5", "-"},
       ManyEntries(100'000), 0, "Even Match For:"},
      {"binary stat block in a search", {"curve", "--seed", "1", "-c", "5"}, binary, 1, "no monster to fight"},
      {"binary stat block with attacks", {"curve", "--seed", "1", "-c", "5", "Rat: AC 5; hp 2; \x01\xff Atk +9 (1d6)"},
       "", 0, "Fighter Level"},
      {"no combats", {"match", "-c", "0", "--seed", "2", "Orc: AC 13; hp 6; Atk axe +4 (1d12+3)"}, "", 0,
       "Even Match For:"},
      {"two billion bites", {"match", "-c", "25", "--seed", "3", "Swarm: hp 9; Atk 2000000000 bites +1 (1d2)"},
       "", 0, "Even Match For:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CliResult r = RunCliWith(c.args, c.input);
    EXPECT_EQ(r.code, c.code) << r.err;
    const std::string& said = c.code == 0 ? r.out : r.err;
    EXPECT_NE(said.find(c.fragment), std::string::npos) << said.substr(0, 300);
  }
}

}  // namespace
}  // namespace skarnet::cli
