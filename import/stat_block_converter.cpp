#include "import/stat_block_converter.h"

#include <algorithm>
#include <optional>
#include <iterator>
#include <string>
#include <vector>

#include "import/change_list.h"
#include "import/field_reader.h"
#include "import/full_layout_reader.h"
#include "import/key_breaks.h"
#include "import/line_writer.h"
#include "import/markdown_text.h"
#include "import/newer_layout_reader.h"
#include "import/one_line_reader.h"
#include "import/paste_shape.h"
#include "import/value_scanner.h"

namespace skarnet::import {
namespace {

bool IsBlankLine(std::string_view s) {
  return s.find_first_not_of(" \t") == std::string_view::npos;
}

// The marks of a block of a rules system the reference fighters do not play
// by: its rows name hit points and attacks in ways the one-line form's
// edition does not.
std::string OtherSystemMark(const std::vector<SourceText>& plainLines) {
  for (const SourceText& line : plainLines) {
    const std::string_view s = line.View();
    for (const std::string_view mark : {"Weapon Attack:", "Spell Attack:"}) {
      const std::size_t at = s.find(mark);
      if (at != std::string_view::npos) return std::string(s.substr(at, mark.size()));
    }
    // A row of its own, "Hit Points 59 (7d10 + 21)", with no colon.
    constexpr std::string_view kHitPoints = "Hit Points ";
    const std::size_t number = SkipBlanks(s, kHitPoints.size());
    if (s.starts_with(kHitPoints) && number < s.size() && IsAsciiDigit(s[number]) &&
        s.find(':') == std::string_view::npos) {
      return std::string(s.substr(0, s.find_first_of(" (", kHitPoints.size())));
    }
  }
  return "";
}

bool IsPrintableLine(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// Whether the reader reads a and b as the same fighter: armour class, hit
// points, hit dice and both attack groups (names aside, which nothing reads).
bool ReadAlike(const std::string& a, const std::string& b) {
  // The reader cuts an entry at each comma, and the converter writes one
  // comma between entries and none within: b with more commas than a has more
  // entries than a, and is not worth parsing.
  if (std::count(b.begin(), b.end(), ',') > std::count(a.begin(), a.end(), ',')) return false;
  const Creature x(a.c_str());
  const Creature y(b.c_str());
  if (x.attr[AC] != y.attr[AC] || x.attr[HP] != y.attr[HP] || !(x.hitDice == y.hitDice)) {
    return false;
  }
  for (const Reach group : {Reach::kMelee, Reach::kRanged}) {
    const auto& p = x.Group(group);
    const auto& q = y.Group(group);
    if (p.size() != q.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const bool sameCount =
          p[i].count == q[i].count && (p[i].count <= 1 || p[i].hasCount == q[i].hasCount);
      if (!sameCount || p[i].bonus != q[i].bonus || p[i].critThreshold != q[i].critThreshold ||
          p[i].critMultiplier != q[i].critMultiplier || !(p[i].damage == q[i].damage)) {
        return false;
      }
    }
  }
  return true;
}

// Whether line opens a one-line stat block: a name, a ':' and one of the
// keys that matter after it.
bool OpensBlock(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view rest = line.substr(colon);
  return rest.find(" AC ") != std::string_view::npos ||
         rest.find(" HD ") != std::string_view::npos ||
         rest.find(" hp ") != std::string_view::npos ||
         rest.find(" Atk ") != std::string_view::npos;
}

// The one-line stat block among lines: its lines joined with blanks, up to
// the next line that opens another one.
SourceText OneLine(const std::vector<SourceText>& lines, ChangeList& changes) {
  SourceText line;
  std::size_t joined = 0;
  for (const SourceText& l : lines) {
    if (IsBlankLine(l.View())) continue;
    if (joined > 0 && OpensBlock(l.View())) {
      changes.Add(Change::Kind::kSeveralBlocks, l, "",
                  "The text holds several stat blocks; only the first is converted.");
      break;
    }
    const SourceText next = l.Trimmed();
    if (joined++ > 0) {
      if (joined == 2) {
        // Quoted: the last word before the first break, and what it becomes.
        const std::size_t word = line.View().find_last_of(' ') + 1;
        const std::string_view first = next.View().substr(0, next.View().find(' '));
        changes.Add(Change::Kind::kLineBreaks, SourceSpan{line.Origin(word), line.EndOrigin()},
                    std::string(line.View().substr(word)) + " " + std::string(first),
                    "The stat block's lines are joined with blanks: the reader takes one "
                    "line, and finds no key after a line break.");
      }
      line.PushJoin(' ');
    }
    line.Append(next);
  }
  return line;
}

// The lines with something on them, plain text (no markdown), trimmed.
std::vector<SourceText> PlainLines(const std::vector<SourceText>& lines) {
  std::vector<SourceText> plain;
  for (const SourceText& line : lines) {
    if (!IsBlankLine(line.View())) plain.push_back(PlainMarkdown(line).Trimmed());
  }
  return plain;
}

// Why no layout is worth trying on the text, or nothing when one is.
Refusal RefusalOfText(const std::vector<SourceText>& plain) {
  if (plain.empty()) return Refusal("the text is empty");
  if (const std::string mark = OtherSystemMark(plain); !mark.empty()) {
    return Refusal("this is a stat block of another rules system (it has \"" + mark +
                   "\"): the reference fighters follow the rules of the one-line form's edition, with "
                   "iterative attacks and confirmed criticals, so such a monster cannot be matched fairly");
  }
  return {};
}

// The text as read in its layout: the layout and the fields found, or why
// they could not be read.
struct LayoutReading {
  Layout layout = Layout::kOneLineTidied;
  StatBlockFields fields;
  Refusal refusal;
};

LayoutReading RefusedReading(std::string reason) {
  LayoutReading reading;
  reading.refusal = Refusal(std::move(reason));
  return reading;
}

// The monster of the column asked for (the first for 0) of a full layout's
// table, which holds full.Monsters() side by side.
LayoutReading ReadFullLayout(const FullLayout& full, std::size_t asked, ChangeList& changes) {
  const std::size_t column = std::max<std::size_t>(asked, 1);
  if (column > full.Monsters()) {
    return RefusedReading("there is no monster in column " + std::to_string(column) + ": the table holds " +
                          std::to_string(full.Monsters()));
  }
  LayoutReading reading{Layout::kFull, full.Read(column, changes), {}};
  if (asked == 0 && full.Monsters() > 1) {
    changes.Add(Change::Kind::kColumn, reading.fields.name ? reading.fields.name->Span() : SourceSpan{}, "",
                "The table holds " + std::to_string(full.Monsters()) +
                    " monsters side by side; the first is converted. convert --column N "
                    "picks another.");
  }
  return reading;
}

// A single block's frame of rules of dashes is no part of it.
std::vector<SourceText> WithoutRules(const std::vector<SourceText>& lines) {
  std::vector<SourceText> kept;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
               [](const SourceText& l) { return !IsRuleLine(l.View()); });
  return kept;
}

// A text of one monster that is no full layout: the newer layout when two
// of its lines open with the newer layout's fields and the first line (the
// name) has no colon, the one-line form otherwise.
LayoutReading ReadSingleBlock(const std::vector<SourceText>& framedLines, const std::vector<SourceText>& framedPlain,
                              std::size_t column, ChangeList& changes) {
  const std::vector<SourceText> lines = WithoutRules(framedLines);
  const std::vector<SourceText> plain = WithoutRules(framedPlain);
  if (plain.empty()) return RefusedReading("the text holds nothing but rules of dashes");
  if (column > 1) {
    return RefusedReading("there is no monster in column " + std::to_string(column) + ": the text holds one");
  }
  const std::size_t newerFields = static_cast<std::size_t>(std::count_if(
      plain.begin(), plain.end(), [](const SourceText& l) { return StartsNewerField(l.View()); }));
  if (newerFields >= 2 && plain.front().View().find(':') == std::string_view::npos) {
    return {Layout::kNewer, ReadNewerLayout(plain, changes), {}};
  }
  return {Layout::kOneLineTidied, ReadOneLine(OneLine(lines, changes), changes), {}};
}

// The value of a line that opens with an armour class's key and its colon or
// number ("Armor Class: see text", "AC 16"), the first such line of plain.
std::optional<SourceText> ShownArmorClass(const std::vector<SourceText>& plain) {
  for (const SourceText& line : plain) {
    const std::string_view s = line.View();
    const auto key = FieldKeyAt(s, 0);
    if (!key || key->field != Field::kArmorClass) continue;
    const std::size_t after = SkipBlanks(s, key->end);
    if (after < s.size() && (s[after] == ':' || IsAsciiDigit(s[after]))) {
      return line.Trimmed(ValueStart(s, key->end), line.Size());
    }
  }
  return std::nullopt;
}

LayoutReading ReadLayout(const std::vector<SourceText>& lines, const std::vector<SourceText>& plain,
                         std::size_t column, ChangeList& changes) {
  // Rows of a layout take two lines at the least.
  const FullLayout full(plain.size() >= 2 ? lines : std::vector<SourceText>{});
  LayoutReading reading =
      full.Recognized() ? ReadFullLayout(full, column, changes) : ReadSingleBlock(lines, plain, column, changes);
  // An armour class left out makes every attack but a natural 1 hit: a row
  // of it that the layout passed over is still taken, or said to be lost.
  if (!reading.refusal.Refused() && reading.layout != Layout::kOneLineTidied && column <= 1 &&
      !reading.fields[Field::kArmorClass]) {
    if (auto shown = ShownArmorClass(plain)) reading.fields[Field::kArmorClass] = std::move(*shown);
  }
  return reading;
}

// Whether text is already a one-line stat block that the reader reads as it
// reads the line written from it, and so comes back byte for byte.
// An indent or a reply's quote mark before it would be read into the name.
bool StandsAsWritten(std::string_view text, const std::string& written) {
  const bool marked = !text.empty() && (text[0] == ' ' || text[0] == '\t' || text[0] == '>');
  return !marked && text.find('\n') == std::string_view::npos && text.find('\r') == std::string_view::npos &&
         IsPrintableLine(text) && (text == written || ReadAlike(std::string(text), written));
}

// The line written from what was read, or the text itself when it stands.
Conversion WriteConversion(std::string_view text, const LayoutReading& reading, ChangeList& changes) {
  WrittenLine written = WriteLine(reading.fields, changes);
  if (!written.usable) {
    return Conversion::Refusing(
        "no armour class, hit points or attacks were found: the text is neither a one-line stat "
        "block, nor the full layout with rows such as \"Hit Dice:\" and \"Armor Class:\", nor the "
        "newer layout with \"AC\", \"hp\" and \"Melee\" lines");
  }
  Conversion result;
  if (StandsAsWritten(text, written.line)) {
    result.line = std::string(text);
    result.layout = Layout::kOneLine;
    return result;
  }
  result.line = std::move(written.line);
  result.layout = reading.layout;
  result.written = std::move(written.written);
  result.changes = changes.Take();
  return result;
}

}  // namespace

Conversion ConvertStatBlock(std::string_view text, const ConvertOptions& options) {
  // Line breaks at the end close the text; they are no part of the line.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  ChangeList changes(text);
  // The stages in their order: the paste's shape, then wrapped lines joined,
  // then rows broken at their keys; the layout is read last.
  const std::vector<SourceText> lines = BreakAtKeys(JoinWrappedLines(RestorePasteShape(text, changes)));
  const std::vector<SourceText> plain = PlainLines(lines);
  if (const Refusal refusal = RefusalOfText(plain); refusal.Refused()) return Conversion::Refusing(refusal.Reason());
  const LayoutReading reading = ReadLayout(lines, plain, options.column, changes);
  if (reading.refusal.Refused()) return Conversion::Refusing(reading.refusal.Reason());
  return WriteConversion(text, reading, changes);
}

}  // namespace skarnet::import
