#include "cli/encounter_file.h"

#include <climits>

#include "cli/notes_output.h"
#include "engine/creature.h"
#include "engine/notes/reading_notes.h"

namespace skarnet::cli {
namespace {

constexpr std::string_view kTimes = "\xC3\x97";  // the multiplication sign

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
  return i;
}

// Where the "x" or "×" after a count ends, when one stands at i with a blank
// or the line's end after it; 0 when none does.
std::size_t TimesEnd(std::string_view s, std::size_t i) {
  std::size_t end = 0;
  if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) end = i + 1;
  if (s.substr(i, kTimes.size()) == kTimes) end = i + kTimes.size();
  return end > 0 && (end == s.size() || IsBlank(s[end])) ? end : 0;
}

}  // namespace

bool SkippedLine(std::string_view line) {
  const std::size_t first = SkipBlanks(line, 0);
  return first == line.size() || line[first] == '#';
}

EncounterFile ParseCountedLines(std::string_view text) {
  EncounterFile file;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (SkippedLine(line)) continue;
    const auto refuse = [&](const std::string& why) {
      file.refusal = Refusal("line " + std::to_string(number) + ": " + why);
      file.groups.clear();
      file.lines.clear();
      return file;
    };
    std::size_t i = SkipBlanks(line, 0);
    std::size_t digits = i;
    while (digits < line.size() && IsDigit(line[digits])) ++digits;
    MonsterGroup group;
    const std::size_t times = digits > i ? TimesEnd(line, SkipBlanks(line, digits)) : 0;
    if (times > 0) {
      const std::string_view count = line.substr(i, digits - i);
      const std::size_t significant = count.find_first_not_of('0');
      if (significant != std::string_view::npos &&
          (count.size() - significant > 10 || std::stoll(std::string(count)) > INT_MAX)) {
        return refuse("the count " + std::string(count) + " is more than " + std::to_string(INT_MAX));
      }
      group.count = std::stoi(std::string(count));
      i = SkipBlanks(line, times);
      if (i == line.size()) return refuse("no stat block follows \"" + std::string(line.substr(0, times)) + "\"");
    }
    const std::size_t last = line.find_last_not_of(" \t");
    group.statBlock = std::string(line.substr(i, last + 1 - i));
    file.groups.push_back(std::move(group));
    file.lines.push_back(number);
  }
  return file;
}

EncounterFile ParseEncounterFile(std::string_view text) {
  EncounterFile file = ParseCountedLines(text);
  if (!file.Refused() && file.groups.empty()) {
    file.refusal = Refusal("the file holds no groups: write one a line, such as 4 x Kobold: AC 15; ...");
  }
  return file;
}

Json GroupsToJson(const std::vector<MonsterGroup>& groups) {
  Json list = Json::array();
  for (const MonsterGroup& group : groups) {
    const Creature monster(group.statBlock.c_str());
    list.push_back({{"name", monster.name},
                    {"count", group.count},
                    {"notes", NotesToJson(ReadingNotes(group.statBlock.c_str()))}});
  }
  return list;
}

}  // namespace skarnet::cli
