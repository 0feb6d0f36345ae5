/*
 * Turns the text of a fight file into monster groups, a party and settings, and writes such a
 * fight back as text. Reader goes through the text line by line; the last heading seen decides
 * whether a line is read as a counted stat block or as a setting. The first refusal ends the
 * reading and drops what was read before it. The writer keeps to the forms the reader takes, so a
 * change to one usually needs the same change in the other.
 */
#include "fight/fight_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "sim/count_text.h"

namespace skarnet {
namespace {

constexpr std::string_view kTimes = "\xC3\x97";  // the multiplication sign
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
  return i;
}

std::string_view Trim(std::string_view s) {
  const std::size_t from = SkipBlanks(s, 0);
  std::size_t to = s.size();
  while (to > from && IsBlank(s[to - 1])) --to;
  return s.substr(from, to - from);
}

std::string Lower(std::string_view s) {
  std::string lower(s);
  // The cast is needed because std::tolower must not be given a negative char, which a UTF-8 byte
  // can be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Where the "x" or "×" after a count ends, when one stands at i with a blank
// or the line's end after it; 0 when none does.
std::size_t TimesEnd(std::string_view s, std::size_t i) {
  // In "4 x Ogre" i is 2, so end becomes 3, a blank stands there, and 3 is returned. In "4 xorn"
  // the "o" follows, so the result is 0 and the line stays a stat block. i may equal s.size() but
  // not pass it, or substr would throw.
  std::size_t end = 0;
  if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) end = i + 1;
  if (s.substr(i, kTimes.size()) == kTimes) end = i + kTimes.size();
  return end > 0 && (end == s.size() || IsBlank(s[end])) ? end : 0;
}

// A whole number of digits alone, up to most; nullopt for anything else.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text, Number most) {
  // from_chars alone would take a minus sign and stop quietly at a letter; this test refuses both,
  // and an empty text too.
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Two limits apply: from_chars reports a value too big for Number, and most catches one that
  // fits the type, as 3000000000 does in the long long that combats are read into.
  if (error != std::errc() || end != text.data() + text.size() || value > most) return std::nullopt;
  return value;
}

// Text of the file as a refusal quotes it: at most 60 bytes, cut before a
// character that would not fit whole, so a megabyte line makes a short reason.
std::string Shown(std::string_view text) {
  constexpr std::size_t kMost = 60;
  if (text.size() <= kMost) return std::string(text);
  // Steps back while the first byte left out continues a character. With a two-byte sign at bytes
  // 59 and 60, cut goes from 60 to 59 and the whole sign is dropped.
  std::size_t cut = kMost;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

// A heading or a setting before any comment after it ("[party]  # the
// heroes"): neither ever holds a '#' of its own, where a stat block may.
std::string_view WithoutComment(std::string_view line) { return Trim(line.substr(0, line.find('#'))); }

enum class Section { kMonsters, kParty, kSettings };

// Good for one text only: Read moves file_ out, and neither the section nor the line number is set
// back.
class Reader {
 public:
  FightFile Read(std::string_view text) {
    if (text.size() > kMaxFightFileBytes) {
      Refuse(FightFileTooBig(text.size()).Reason());
      return std::move(file_);
    }
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    for (std::size_t start = 0; start < text.size() && !file_.Refused();) {
      // The last line may lack a line break: find then gives npos, and min turns that into the end
      // of the text.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      std::string_view line = text.substr(start, end - start);
      start = end + 1;
      // Skipped lines are counted as well, so the numbers in refusals and in groupLines match the
      // file.
      ++number_;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!SkippedLine(line)) ReadLine(line);
    }
    return std::move(file_);
  }

 private:
  // Drops what was read: a refused file holds its refusal alone.
  void Refuse(const std::string& why) {
    // Emptied first, since this assignment would wipe the refusal too. number_ is still 0 when the
    // whole file is too big, and no line is named.
    file_ = {};
    file_.refusal = Refusal(number_ > 0 ? "line " + std::to_string(number_) + ": " + why : why);
  }

  void ReadLine(std::string_view line) {
    const std::string_view bare = WithoutComment(line);
    // Headings are looked for in every section, settings included. Matching both brackets also
    // means at least two characters, which the size() - 2 in ReadHeading relies on.
    if (bare.starts_with('[') && bare.ends_with(']')) return ReadHeading(bare);
    if (section_ == Section::kSettings) return ReadSetting(bare);
    // A stat block is read whole: a '#' in it is no comment.
    std::optional<MonsterGroup> group = CountedLine(line);
    if (!group) return;
    if (section_ == Section::kParty) {
      file_.party.push_back(std::move(*group));
      file_.partyLines.push_back(number_);
    } else {
      file_.groups.push_back(std::move(*group));
      file_.groupLines.push_back(number_);
    }
  }

  void ReadHeading(std::string_view heading) {
    const std::string name = Lower(Trim(heading.substr(1, heading.size() - 2)));
    if (name == "monsters") {
      section_ = Section::kMonsters;
    } else if (name == "party") {
      section_ = Section::kParty;
    } else if (name == "settings") {
      section_ = Section::kSettings;
    } else {
      Refuse("unknown heading " + Shown(heading) + ": the headings are [monsters], [party] and [settings]");
    }
  }

  // "4 x STATBLOCK", "4 × STATBLOCK", or a stat block alone for one.
  std::optional<MonsterGroup> CountedLine(std::string_view line) {
    std::size_t i = SkipBlanks(line, 0);
    std::size_t digits = i;
    while (digits < line.size() && IsDigit(line[digits])) ++digits;
    MonsterGroup group;
    // Without digits in front, an "x" is no count. "4 x Ogre" gives digits 1 and times 3, and the
    // stat block starts at 4.
    const std::size_t times = digits > i ? TimesEnd(line, SkipBlanks(line, digits)) : 0;
    if (times > 0) {
      const std::string_view count = line.substr(i, digits - i);
      const std::optional<int> value = WholeNumber<int>(count, INT_MAX);
      // The text is known to be digits alone, so only a number that is too large fails here, such
      // as 2147483648.
      if (!value) {
        Refuse("the count " + Shown(count) + " is more than " + std::to_string(INT_MAX));
        return std::nullopt;
      }
      group.count = *value;
      i = SkipBlanks(line, times);
      if (i == line.size()) {
        Refuse("no stat block follows \"" + Shown(line.substr(0, times)) + "\"");
        return std::nullopt;
      }
    }
    group.statBlock = std::string(Trim(line.substr(i)));
    return group;
  }

  void ReadSetting(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      Refuse("\"" + Shown(line) + "\" is no setting: write key: value, such as reach: melee");
      return;
    }
    const std::string key = Lower(Trim(line.substr(0, colon)));
    const std::string value = Lower(Trim(line.substr(colon + 1)));
    const auto once = [&](auto& setting) {
      if (setting.has_value()) {
        Refuse(key + " is set twice");
        return false;
      }
      return true;
    };
    const auto bad = [&](const std::string& what) { Refuse(Shown(key) + ": \"" + Shown(value) + "\" is not " + what); };
    FightSettings& settings = file_.settings;
    if (key == "reach") {
      if (!once(settings.reach)) return;
      if (value == "melee" || value == "ranged") {
        settings.reach = value == "melee" ? Reach::kMelee : Reach::kRanged;
      } else {
        bad("melee or ranged");
      }
      return;
    }
    if (key == "targeting") {
      if (!once(settings.targeting)) return;
      if (value == "spread" || value == "focus") {
        settings.targeting = value == "spread" ? Targeting::kSpread : Targeting::kFocus;
      } else {
        bad("spread or focus");
      }
      return;
    }
    if (key == "fighters") {
      if (!once(settings.fighters)) return;
      // A bad value leaves the setting empty, which the next line takes as the sign to refuse; 0
      // is a value and passes.
      settings.fighters = WholeNumber<int>(value, INT_MAX);
      if (!settings.fighters) bad("a whole number from 0 to " + std::to_string(INT_MAX));
      return;
    }
    if (key == "combats") {
      if (!once(settings.combats)) return;
      settings.combats = WholeNumber<long long>(value, INT_MAX);
      if (!settings.combats) bad("a whole number from 0 to " + std::to_string(INT_MAX));
      return;
    }
    if (key == "seed") {
      if (!once(settings.seed)) return;
      settings.seed = WholeNumber<std::uint32_t>(value, UINT32_MAX);
      if (!settings.seed) bad("a whole number from 0 to " + std::to_string(UINT32_MAX));
      return;
    }
    Refuse("unknown setting \"" + Shown(key) + "\": the settings are reach, targeting, fighters, combats and seed");
  }

  FightFile file_;
  Section section_ = Section::kMonsters;
  int number_ = 0;
};

// The stat block as one line: line breaks become blanks, blanks around it go.
std::string OneLine(const std::string& statBlock) {
  std::string line = statBlock;
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return std::string(Trim(line));
}

void WriteLines(std::string& out, const std::vector<MonsterGroup>& groups) {
  for (const MonsterGroup& group : groups) {
    const std::string line = OneLine(group.statBlock);
    // The count is written even when it is 1: a stat block that itself begins with "4 x " or "#"
    // then reads back whole. Empty stat blocks are left out because the reader refuses a count
    // with nothing after it.
    if (!line.empty()) out += std::to_string(std::max(group.count, 0)) + " x " + line + "\n";
  }
}

}  // namespace

bool SkippedLine(std::string_view line) {
  const std::size_t first = SkipBlanks(line, 0);
  return first == line.size() || line[first] == '#';
}

FightFile ReadFightFile(std::string_view text) { return Reader().Read(text); }

Refusal FightFileTooBig(std::uintmax_t bytes) {
  // Capped before the cast, since a larger unsigned size would turn negative as a long long.
  const auto shown = static_cast<long long>(std::min<std::uintmax_t>(bytes, LLONG_MAX));
  return Refusal("the file holds " + GroupedCount(shown) + " bytes; a fight holds at most " +
                 GroupedCount(kMaxFightFileBytes));
}

std::string WriteFightFile(const FightFile& fight) {
  std::string out;
  WriteLines(out, fight.groups);
  // The monsters need no heading, as the reader starts in their section. The party's is written
  // only when at least one hero has text to follow it.
  if (std::any_of(fight.party.begin(), fight.party.end(),
                  [](const MonsterGroup& hero) { return !OneLine(hero.statBlock).empty(); })) {
    out += "[party]\n";
    WriteLines(out, fight.party);
  }
  const FightSettings& s = fight.settings;
  if (s == FightSettings{}) return out;
  out += "[settings]\n";
  if (s.reach) out += std::string("reach: ") + (*s.reach == Reach::kMelee ? "melee" : "ranged") + "\n";
  // The name must be one that ReadSetting accepts, spread or focus, or the written file would be
  // refused.
  if (s.targeting) out += std::string("targeting: ") + TargetingName(*s.targeting) + "\n";
  if (s.fighters) out += "fighters: " + std::to_string(*s.fighters) + "\n";
  if (s.combats) out += "combats: " + std::to_string(*s.combats) + "\n";
  if (s.seed) out += "seed: " + std::to_string(*s.seed) + "\n";
  return out;
}

}  // namespace skarnet
