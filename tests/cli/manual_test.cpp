// The manual page and --help cannot drift apart: every option that a
// command's --help lists is in skarnet-cli(1).

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/cli/cli_runner.h"

namespace skarnet::cli {
namespace {

// The option names of a --help text: "-m" and "--monsters" of the line
// "  -m,--monsters N    Monsters fighting together".
std::vector<std::string> HelpOptions(const std::string& help) {
  std::vector<std::string> names;
  std::istringstream in(help);
  const std::regex name(R"((?:^|,)(--?[a-z][a-z0-9-]*))");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("  -", 0) != 0) continue;
    const std::string column = line.substr(2, line.find("  ", 2) - 2);
    for (std::sregex_iterator m(column.begin(), column.end(), name), end; m != end; ++m) names.push_back((*m)[1]);
  }
  return names;
}

TEST(Manual, ListsEveryOptionOfEveryCommand) {
  std::ifstream file(SKARNET_CLI_MANUAL);
  ASSERT_TRUE(file) << SKARNET_CLI_MANUAL;
  const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::vector<std::string> top = HelpOptions(RunCliWith({"--help"}).out);
  EXPECT_FALSE(top.empty());
  for (const std::string& name : top) EXPECT_NE(page.find("*" + name + "*"), std::string::npos) << name;
  for (const char* command : {"parse", "match", "curve", "batch", "odds", "convert"}) {
    SCOPED_TRACE(command);
    EXPECT_NE(page.find(std::string("*") + command + "*"), std::string::npos);
    const std::vector<std::string> options = HelpOptions(RunCliWith({command, "--help"}).out);
    EXPECT_GE(options.size(), 3u);
    for (const std::string& name : options) EXPECT_NE(page.find("*" + name + "*"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace skarnet::cli
