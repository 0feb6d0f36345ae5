/*
 * Searches each stat block of a file or of standard input for its even match on several threads,
 * then prints the answers in input order. RunBatchCommand reads the lines and hands index i to a
 * worker, which stores what Search gives in results[i], so the order in which lines finish does
 * not matter. Search puts a line's failure in its error text, which the printers show in place of
 * an answer, so a bad line does not stop the others. Printing waits until the progress loop has
 * counted every line as ended.
 */
#include "cli/batch_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <memory>
#include <new>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "cli/cli_app.h"
#include "cli/conversion_output.h"
#include "cli/encounter_file.h"
#include "cli/fight_command.h"
#include "cli/json_output.h"
#include "cli/line_workers.h"
#include "cli/terminal_progress.h"
#include "engine/notes/note_text.h"
#include "fight/fight.h"
#include "import/stat_block_converter.h"

namespace skarnet::cli {

namespace {

struct Line {
  int number;
  std::string text;
};

struct LineResult {
  int number = 0;
  std::string name;
  EvenMatch match;
  std::size_t notes = 0;
  std::string error;  // set when the line was not searched
  bool exactAsked = false;  // --exact: the JSON says whether the odds were exact
  bool exact = false;
  bool exactRefused = false;  // under --exact, which fails the command
  std::string exactNotice;    // the refusal as said on standard error, once the results are out
};

// Text holds no control bytes but tab and form feed; anything else (a NUL
// above all) means the line is not a stat block someone wrote.
bool IsText(const std::string& line) {
  for (const char ch : line) {
    // Plain char may be signed: a byte such as 0xE9 would then be -23, fall under 0x20 and have
    // the line refused as a control byte.
    const auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t' && c != '\f') || c == 0x7F) return false;
  }
  return true;
}

LineResult Search(const BatchOptions& options, const Line& line, const SearchCancel* interrupt) {
  LineResult r;
  r.number = line.number;
  if (!IsText(line.text)) {
    r.error = "not text: the line holds control or NUL bytes";
    return r;
  }
  try {
    std::string statBlock = line.text;
    if (options.simulation.convert) {
      import::Conversion conversion = import::ConvertStatBlock(statBlock);
      if (conversion.Refused()) {
        r.error = RefusalMessage(conversion);
        return r;
      }
      statBlock = std::move(conversion.line);
    }
    // Each call builds its own Fight, so lines searched at the same time share only the const
    // options and the interrupt.
    Fight fight;
    fight.SetInputs(InputsFor(options.simulation, std::move(statBlock)));
    fight.Watch().Follow(interrupt);
    FightRun how;
    how.exact = ExactUseOf(options.simulation.exact, ExactUse::kOff);
    const FightOutcome outcome = fight.Run(how);
    r.exactAsked = options.simulation.exact != ExactMode::kOff;
    r.exact = outcome.exact;
    // A fallback in exactFellBack leaves this false: it yields a notice below, but does not change
    // the exit status as a refusal does.
    r.exactRefused = outcome.refused == FightOutcome::Refused::kExactOdds;
    // A line skipped for its inputs is said in its row; the exact odds' refusal is said on standard error too.
    if (r.exactRefused || outcome.exactFellBack.Refused()) r.exactNotice = RefusalLine(outcome, "line " + std::to_string(r.number) + ": ");
    if (!outcome.Answered()) {
      r.error = outcome.reason.Reason();
      return r;
    }
    r.name = fight.Reading().monster.name;
    r.notes = fight.Reading().notes.size();
    r.match = outcome.match;
  } catch (const std::bad_alloc&) {
    r.error = "out of memory";
  }
  return r;
}

// Quotes a field only when it holds a comma or a quote, and doubles the quotes inside: Ogre, "big"
// becomes "Ogre, ""big""".
std::string CsvField(const std::string& text) {
  const std::string clean = PrintableText(text);
  if (clean.find_first_of(",\"") == std::string::npos) return clean;
  std::string quoted = "\"";
  for (const char c : clean) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

void PrintTable(std::ostream& out, const std::vector<LineResult>& results, int fighters) {
  out << " Line  " << std::left << std::setw(24) << "Name" << std::setw(24) << "Answer"
      << std::setw(22) << "Final pair" << "Notes\n";
  for (const LineResult& r : results) {
    out << std::right << std::setw(5) << r.number << "  " << std::left;
    if (!r.error.empty()) {
      out << "skipped: " << r.error << "\n";
      continue;
    }
    std::string name = PrintableText(r.name);
    // Twenty bytes and three dots make 23, which leaves a space before the next column, as this
    // one is 24 wide.
    if (name.size() > 23) name = name.substr(0, 20) + "...";
    const EvenMatch& m = r.match;
    std::string pair = std::to_string(m.low) + ": " + std::to_string(m.lowPercentage) + "%";
    if (m.high != m.low) pair += "  " + std::to_string(m.high) + ": " + std::to_string(m.highPercentage) + "%";
    out << std::setw(24) << name << std::setw(24) << EvenMatchLevelLine(m.level, fighters) << std::setw(22) << pair
        << r.notes << "\n";
  }
}

Json ResultToJson(const LineResult& r, int fighters) {
  if (!r.error.empty()) return {{"line", r.number}, {"error", r.error}};
  Json j = {{"line", r.number},
            {"name", r.name},
            {"level", r.match.level},
            {"answer", EvenMatchAnswer(r.match.level, fighters)},
            {"low", {{"level", r.match.low}, {"winPercentage", r.match.lowPercentage}}},
            {"high", {{"level", r.match.high}, {"winPercentage", r.match.highPercentage}}},
            {"notes", r.notes}};
  if (r.exactAsked) j["exact"] = r.exact;
  return j;
}

void PrintCsv(std::ostream& out, const std::vector<LineResult>& results, int fighters) {
  out << "line,name,level,answer,low_level,low_win_percentage,high_level,high_win_percentage,notes,error\n";
  for (const LineResult& r : results) {
    out << r.number << ",";
    if (!r.error.empty()) {
      // With the comma after the number these eight make nine, so the error lands in the tenth
      // column; an answered row ends in a comma for its empty error.
      out << ",,,,,,,," << CsvField(r.error) << "\n";
      continue;
    }
    const EvenMatch& m = r.match;
    out << CsvField(r.name) << "," << m.level << "," << CsvField(EvenMatchLevelLine(m.level, fighters)) << "," << m.low
        << "," << m.lowPercentage << "," << m.high << "," << m.highPercentage << "," << r.notes << ",\n";
  }
}

}  // namespace

std::function<int(CliIo&)> SetupBatchCommand(CLI::App& sub) {
  // Shared because the parser writes into these options after this function has returned; the
  // returned function keeps them alive until the command runs.
  auto options = std::make_shared<BatchOptions>();
  sub.add_option("FILE", options->file, "One stat block a line; - reads standard input")->required();
  AddSimulationOptions(sub, options->simulation, false);
  CLI::Option* json = sub.add_flag("--json", options->json, "Print one JSON object a line");
  sub.add_flag("--csv", options->csv, "Print CSV with a header line")->excludes(json);
  return [options](CliIo& io) { return RunBatchCommand(*options, io); };
}

// Fails when the file cannot be opened or when exact odds were refused under --exact; lines
// skipped for other reasons leave the status at 0.
int RunBatchCommand(const BatchOptions& options, CliIo& io) {
  std::ifstream file;
  std::istream* in = &io.in;
  if (options.file != "-") {
    file.open(options.file, std::ios::binary);
    if (!file) {
      io.err << "skarnet-cli: cannot read " << options.file << ": " << std::strerror(errno) << "\n";
      return 1;
    }
    in = &file;
  }
  std::vector<Line> lines;
  std::string text;
  for (int number = 1; std::getline(*in, text); ++number) {
    // getline leaves the carriage return of a CRLF file in place, and IsText would refuse the line
    // for it, as 0x0D is a control byte.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (!SkippedLine(text)) lines.push_back({number, text});
  }

  ApplyRunOptions(options.simulation);
  io.ArmInterrupt();
  std::vector<LineResult> results(lines.size());
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // No more threads than lines, and at least one: 8 cores and 3 lines give 3 threads, an empty
  // file gives 1.
  const unsigned threads = std::min<std::size_t>(options.simulation.threads != 0 ? options.simulation.threads : cores,
                                                 std::max<std::size_t>(1, lines.size()));
  {
    // After Ctrl+C the threads run through the lines left without searching
    // them, so the wait ends at once.
    LineWorkers workers(lines.size(), threads, [&](std::size_t i) {
      if (!io.Interrupted()) results[i] = Search(options, lines[i], io.interrupt);
    });
    TerminalProgress progress(io.err, io.errIsTerminal, "Matching", static_cast<int>(lines.size()));
    for (std::size_t shown = 0; shown < lines.size();) {
      const std::size_t ended = workers.WaitPast(shown);
      for (; shown < ended; ++shown) progress.Step();
    }
  }

  // Must come before any printing: lines passed over after Ctrl+C still hold a default result,
  // with number 0 and no error, and would print as answers.
  if (io.Interrupted()) return kExitInterrupted;
  if (options.json) {
    for (const LineResult& r : results) io.out << DumpJson(ResultToJson(r, options.simulation.fighters)) << "\n";
  } else if (options.csv) {
    PrintCsv(io.out, results, options.simulation.fighters);
  } else {
    PrintTable(io.out, results, options.simulation.fighters);
  }
  bool failed = false;
  for (const LineResult& r : results) {
    io.err << r.exactNotice;
    failed = failed || r.exactRefused;
  }
  return failed ? kExitFailure : 0;
}

}  // namespace skarnet::cli
