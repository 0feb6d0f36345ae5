// Converting a large paste: a web page's full layout with 100 KB of text
// around it, a one-liner whose attack list alone is 100 KB, and a megabyte
// of rows joined into one line. Run:
// build/bench/skarnet_bench --benchmark_filter=Convert

#include <benchmark/benchmark.h>

#include <string>

#include "import/stat_block_converter.h"

namespace skarnet {
namespace {

constexpr std::size_t kPasteBytes = 100 * 1024;
constexpr std::size_t kMegabyte = 1024 * 1024;
const std::string kEnDash = "\xE2\x80\x93";
const std::string kEmDash = "\xE2\x80\x94";

// The full layout as a page's text, then rows and prose nobody converts.
std::string FullLayoutPaste() {
  std::string text =
      "Cave Brute\nLarge Giant\nHit Dice: 5d8+15 (37 hp)\nInitiative: " + kEnDash + "1\n"
      "Speed: 30 ft. (6 squares)\nArmor Class: 17 (" + kEnDash + "1 size, +6 natural), touch 8\n"
      "Attack: Greatclub +9 melee (2d8+9)\n"
      "Full Attack: Greatclub +9 melee (2d8+9) and bite +4 melee (1d6+3); or rock +2 ranged "
      "(2d6+6)\nChallenge Rating: 4\nAlignment: Often chaotic evil\n";
  while (text.size() < kPasteBytes) {
    text += "Treasure: Standard\nCave brutes lair in caves " + kEmDash + " deep ones " + kEmDash +
            " and hurl rocks at whoever comes near.\n";
  }
  return text;
}

// One line with a 100 KB full attack, every entry with its kind word.
std::string LongOneLinePaste() {
  std::string text = "Swarm Lord: CR 9; AC 20; HD 12d8+36; Full Atk claw +12 melee (1d6+4)";
  while (text.size() < kPasteBytes) text += " and claw +12 melee (1d6+4/19" + kEnDash + "20)";
  return text + "; or spit +8 ranged (2d6)";
}

// A web copy that lost its line breaks: one line of a megabyte, rows and
// fields of both layouts' keys all through it, every one a place to break.
std::string JoinedRowsPaste() {
  std::string text =
      "Cave Brute Large Giant Hit Dice: 5d8+15 (37 hp) Initiative: " + kEnDash + "1 Speed: 30 "
      "ft. Armor Class: 17 (" + kEnDash + "1 size, +6 natural), touch 8 Full Attack: Greatclub "
      "+9 melee (2d8+9) and bite +4 melee (1d6+3); or composite longbow (+4 Str bonus) +2 "
      "ranged (2d6+6/x3) Challenge Rating: 4";
  while (text.size() < kMegabyte) {
    text += " Skills: Climb +5, Listen +2 Feats: Toughness Treasure: Standard Melee 2 slams +22 "
            "(2d10+9) Space 10 ft.";
  }
  return text;
}

void Convert(benchmark::State& state, const std::string& paste) {
  for (auto _ : state) benchmark::DoNotOptimize(import::ConvertStatBlock(paste));
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                          static_cast<long long>(paste.size()));
}

void BM_ConvertFullLayout100KB(benchmark::State& state) { Convert(state, FullLayoutPaste()); }
BENCHMARK(BM_ConvertFullLayout100KB)->Unit(benchmark::kMillisecond);

void BM_ConvertLongOneLine100KB(benchmark::State& state) { Convert(state, LongOneLinePaste()); }
BENCHMARK(BM_ConvertLongOneLine100KB)->Unit(benchmark::kMillisecond);

void BM_ConvertJoinedRows1MB(benchmark::State& state) { Convert(state, JoinedRowsPaste()); }
BENCHMARK(BM_ConvertJoinedRows1MB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skarnet
