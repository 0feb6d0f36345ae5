/*
 * Turns a stat block into a short list of notes explaining where its text is read differently from
 * what the writer probably meant. One Reader is built per call: it locates the first occurrence of
 * each key, works out whether the monster has hit points, then checks the keys, the hit dice, the
 * attack list and finally the stray look-alike characters. Each check follows the same search
 * steps as the reading it describes, including matches found far beyond the field in question.
 * Notes go through a NoteList as builder functions with a byte position, so text is put together
 * just for notes that may be kept. The order of checks matters, because later ones depend on the
 * hit point verdict and on which look-alikes have been explained already.
 */
#include "reading_notes.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "dice.h"
#include "text_scan.h"

namespace skarnet {
namespace {

// As the largest size_t, a position that was not found compares as later than any real one.
// NearMiss and NoteList::Hide rely on this when they take the smaller of two positions.
constexpr std::size_t kNpos = std::string_view::npos;
// Longest piece of the input a note quotes; a note must stay small even when
// the text is a megabyte of one attack list.
constexpr std::size_t kQuoteBytes = 20;
// How far a note looks either side of a character for the word around it.
constexpr std::size_t kWordReach = 12;

// Changes ASCII letters alone, so the bytes of a multi-byte character pass through as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsBlank(char c) { return c == ' '; }
bool IsOpenParen(char c) { return c == '('; }

// Zero and positive values get a plus, so 5 gives "+5", 0 gives "+0" and -2 gives "-2", as a bonus
// is written in a stat block.
std::string Signed(int value) {
  return value < 0 ? std::to_string(value) : "+" + std::to_string(value);
}

// Shows the values as stored, after any cut to 8 bits, so a note can set them beside what was
// written. A zero bonus is left out: 4d8, but 4d8+8 or 4d8-1.
std::string DiceText(const Dice& d) {
  std::string s = std::to_string(d.count) + "d" + std::to_string(d.sides);
  if (d.bonus != 0) s += Signed(d.bonus);
  return s;
}

// Characters pasted from books and web pages that look like what the parser
// wants but are other bytes.
enum class LookKind { kDash, kTimes, kSpace };
// The size counts the UTF-8 bytes without the terminating NUL. No sequence in the table is the
// beginning of another, so the order of the rows does not affect a match. Repair looks at three
// bytes at a time and LookAlikes skips lead bytes below 0xC2; a new row outside those bounds needs
// both changed.
struct LookAlike {
  const char* bytes;
  std::size_t size;
  LookKind kind;
  const char* name;
};
constexpr LookAlike kLookAlikes[] = {
    {"\xE2\x88\x92", 3, LookKind::kDash, "minus sign (U+2212)"},
    {"\xE2\x80\x90", 3, LookKind::kDash, "hyphen (U+2010)"},
    {"\xE2\x80\x91", 3, LookKind::kDash, "non-breaking hyphen (U+2011)"},
    {"\xE2\x80\x92", 3, LookKind::kDash, "figure dash (U+2012)"},
    {"\xE2\x80\x93", 3, LookKind::kDash, "en dash (U+2013)"},
    {"\xE2\x80\x94", 3, LookKind::kDash, "em dash (U+2014)"},
    {"\xC3\x97", 2, LookKind::kTimes, "multiplication sign (U+00D7)"},
    {"\xC2\xA0", 2, LookKind::kSpace, "non-breaking space (U+00A0)"},
    {"\xE2\x80\x89", 3, LookKind::kSpace, "thin space (U+2009)"},
    {"\xE2\x80\xAF", 3, LookKind::kSpace, "narrow non-breaking space (U+202F)"},
};

// strncmp stops at the NUL, so this never reads past the end of the text.
const LookAlike* LookAlikeAt(const char* p) {
  for (const LookAlike& l : kLookAlikes) {
    if (std::strncmp(p, l.bytes, l.size) == 0) return &l;
  }
  return nullptr;
}

// The look-alike that ends right before position i, if any.
const LookAlike* LookAlikeBefore(const char* text, std::size_t i) {
  for (const LookAlike& l : kLookAlikes) {
    // The size test comes first, because the comparison starts l.size bytes back and would
    // otherwise begin in front of the text.
    if (i >= l.size && std::strncmp(text + i - l.size, l.bytes, l.size) == 0) return &l;
  }
  return nullptr;
}

// The text as the writer meant it: look-alikes replaced by what they stand for.
std::string Repair(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    // The copy of at most three bytes, the longest sequence in the table, ends in a NUL of its
    // own. A view that stops in the middle of the text is therefore never matched against bytes
    // after its end.
    const std::string rest(s.substr(i, 3));
    const LookAlike* l = LookAlikeAt(rest.c_str());
    if (l == nullptr) {
      out += s[i++];
      continue;
    }
    // One plain byte replaces the whole sequence, so "1d6" followed by the three-byte minus sign
    // and "1" comes out as "1d6-1".
    out += l->kind == LookKind::kDash ? '-' : l->kind == LookKind::kTimes ? 'x' : ' ';
    i += l->size;
  }
  return out;
}

// First place at or after a position where a byte matches; queries are asked
// with positions that never go down, so a repeated answer is reused and each
// byte is looked at about once over a whole attack list.
class NextFinder {
 public:
  // Keeps a view and a plain function pointer, so the text must outlive the finder.
  NextFinder(std::string_view text, bool (*match)(char)) : text_(text), match_(match) {}

  std::size_t From(std::size_t x) {
    // No byte from query_ up to answer_ matches, so any position in that span has the same answer.
    // Looking for a sign in "claw +5", From(0) scans to 5 and From(3) returns 5 at once, while
    // From(6) has to scan again and gives 7, the text's size, which means there is none.
    if (known_ && x >= query_ && x <= answer_) return answer_;
    std::size_t i = x;
    while (i < text_.size() && !match_(text_[i])) ++i;
    known_ = true;
    query_ = x;
    answer_ = i;
    return i;
  }

 private:
  std::string_view text_;
  bool (*match_)(char);
  bool known_ = false;
  std::size_t query_ = 0;
  std::size_t answer_ = 0;
};

// Keeps the earliest kMaxReadingNotes notes offered, in any order of offering,
// and counts the rest; a note that would be dropped at once is never built.
class NoteList {
 public:
  // The builder is called before Offer returns or not at all, so it may capture the caller's
  // locals by reference. It must not do work that has to happen regardless, such as recording a
  // handled look-alike.
  template <typename Build>
  void Offer(std::size_t at, Build build) {
    // With the list full, a note at worstAt_ or later would be the one dropped. An equal position
    // counts as later too, because the new note would have the higher sequence number, in line
    // with Earlier.
    if (kept_.size() >= kMaxReadingNotes && at >= worstAt_) {
      Hide(at);
      return;
    }
    auto [text, hint] = build();
    kept_.push_back({at, seq_++, ReadingNote{at, std::move(text), std::move(hint)}});
    // The list exceeds its limit by one at most, so removing a single note restores it. The
    // position is passed to Hide before the erase, which invalidates the iterator.
    if (kept_.size() > kMaxReadingNotes) {
      auto worst = std::max_element(kept_.begin(), kept_.end(), Earlier);
      Hide(worst->at);
      kept_.erase(worst);
    }
    // worstAt_ has a meaning only once the list is full, which is why the shortcut above tests the
    // size first. It must be worked out again after each accepted note, as the latest kept
    // position may have moved forward.
    if (kept_.size() >= kMaxReadingNotes) {
      worstAt_ = std::max_element(kept_.begin(), kept_.end(), Earlier)->at;
    }
  }

  // Moves the notes out, so it is meant to be called once, after the last Offer.
  std::vector<ReadingNote> Take() {
    std::sort(kept_.begin(), kept_.end(), Earlier);
    std::vector<ReadingNote> notes;
    notes.reserve(kept_.size() + 1);
    for (Kept& k : kept_) notes.push_back(std::move(k.note));
    // The closing line is added on top of the limit, hence the extra place reserved above. It
    // carries the position of the earliest hidden note, although it stands last in the list.
    if (hidden_ > 0) {
      notes.push_back(
          {firstHidden_,
           std::to_string(hidden_) + (hidden_ == 1 ? " more note" : " more notes") + " not shown.",
           ""});
    }
    return notes;
  }

 private:
  struct Kept {
    std::size_t at;
    std::size_t seq;
    ReadingNote note;
  };
  // Orders by position and then by order of offering, so no two kept notes tie and the result does
  // not depend on std::sort keeping equal elements in place.
  static bool Earlier(const Kept& a, const Kept& b) {
    return a.at != b.at ? a.at < b.at : a.seq < b.seq;
  }
  void Hide(std::size_t at) {
    ++hidden_;
    firstHidden_ = std::min(firstHidden_, at);
  }

  std::vector<Kept> kept_;
  std::size_t seq_ = 0;
  std::size_t worstAt_ = 0;
  std::size_t hidden_ = 0;
  std::size_t firstHidden_ = kNpos;
};

using Note = std::pair<std::string, std::string>;

// The key starts with a blank, so a found position points at that blank and position + 1 at the
// key's first letter, where most key notes are placed. The value starts strlen(key) bytes after
// the found position.
struct KeySpec {
  const char* key;          // as the parser looks for it, blanks included
  const char* word;         // the key without its blanks
  bool anyCase;             // a near miss may be written in other case
  const char* alias;        // the long name books print, or null
  const char* example;      // a value for hints
  const char* consequence;  // what a missing value means, after "so "
  bool numeric;             // the parser reads a number after it
  bool essential;           // every fight depends on it
};

// Indexes both kKeys and Reader::found_, so the rows of kKeys must stay in this order and
// kKeyCount must remain last.
enum KeyIndex { kCR, kAC, kHp, kSR, kAL, kInit, kSpd, kSz, kHD, kAtk, kKeyCount };
constexpr const char* kDead = "the monster has no hit points and is dead from the start";
const KeySpec kKeys[kKeyCount] = {
    {" CR ", "CR", false, "Challenge Rating", "3", "CR is 0", true, false},
    {" AC ", "AC", true, "Armor Class", "16", "AC is 0 and every attack but a natural 1 hits it",
     true, true},
    {" hp ", "hp", true, "Hit Points", "26",
     "hit points are 0 and the monster is dead from the start", true, true},
    {" SR ", "SR", false, "Spell Resistance", "12", "SR is 0", true, false},
    {" AL ", "AL", false, "Alignment", "LE", "the monster has no alignment", false, false},
    {" Init ", "Init", true, "Initiative", "+1", "Init is 0", true, false},
    {" Spd ", "Spd", true, "Speed", "30", "Spd is 0", true, false},
    {" Sz ", "Sz", true, "Size", "2", "Sz is 0", true, false},
    {" HD ", "HD", true, "Hit Dice", "4d8+8", kDead, false, true},
    {" Atk ", "Atk", true, "Attack", "claw +5 (1d6)", "the monster never attacks", false, true},
};

// Holds the state of one pass over one text. The checks share the found key positions, the hit
// point verdict and the list of look-alikes already explained, and each reports through notes_.
class Reader {
 public:
  // The members are initialised in the order they are declared, so n_ is set before sv_ uses it.
  // The text is not copied: it must be NUL-terminated and stay alive while the Reader is in use.
  explicit Reader(const char* text) : t_(text), n_(std::strlen(text)), sv_(text, n_) {}

  std::vector<ReadingNote> Run() {
    const std::size_t colon = sv_.find(':');
    if (colon == kNpos) {
      notes_.Offer(0, [] {
        return Note{"There is no \":\", so the monster has no name.",
                    "Start with the name and a colon, e.g. Ogre: AC 16; ..."};
      });
    }
    // All keys are located before any is judged, since the checks for one key ask about others: a
    // missing hp is acceptable when HD supplies the hit points.
    for (int k = 0; k < kKeyCount; ++k) found_[k] = sv_.find(kKeys[k].key);
    // Sets dead_, which KeyNotFound, KeyValue and Consequence read, so it has to run before the
    // loop over the keys.
    ReadHitPoints();
    for (int k = 0; k < kKeyCount; ++k) {
      if (found_[k] == kNpos) {
        KeyNotFound(k);
        continue;
      }
      if (colon != kNpos && found_[k] < colon) KeyInName(k);
      if (kKeys[k].numeric) KeyValue(k);
    }
    // Waits until after the loop, because KeyNotFound may have found something like "26 hp;" and
    // explained it. That note is more useful than a general one saying that both keys are absent.
    if (dead_ && found_[kHp] == kNpos && found_[kHD] == kNpos && !nearMissReported_) {
      notes_.Offer(0, [] {
        return Note{
            "Neither \" hp \" nor \" HD \" is found, so the monster has no hit points and "
            "is dead from the start.",
            "Add hit points or hit dice, e.g. hp 26 or HD 4d8+8"};
      });
    }
    if (found_[kHD] != kNpos) HitDice();
    if (found_[kAtk] != kNpos) AttackList();
    // Comes last so that handled_ is complete; run earlier, it would report a character a second
    // time that a key or attack note explains.
    LookAlikes();
    return notes_.Take();
  }

 private:
  // Gives a NUL for positions past the end, so callers can look a few bytes ahead without a bounds
  // test of their own.
  char At(std::size_t i) const { return i < n_ ? t_[i] : '\0'; }
  unsigned char Byte(std::size_t i) const { return static_cast<unsigned char>(At(i)); }

  // The bytes from..to, cut at kQuoteBytes, in quotation marks.
  std::string Quote(std::size_t from, std::size_t to) const {
    // A position past the end is cut to n_, so callers may pass what a search returned without
    // checking it. An empty or reversed range gives a pair of quotation marks.
    to = std::min(to, n_);
    if (to <= from) return "\"\"";
    if (to - from <= kQuoteBytes) return "\"" + std::string(sv_.substr(from, to - from)) + "\"";
    return "\"" + std::string(sv_.substr(from, kQuoteBytes)) + "...\"";
  }

  // Where the field that starts at from ends: the next ';', ',' or line break,
  // looked for no further than a quote reaches.
  std::size_t FieldEnd(std::size_t from) const {
    // The scan may go one byte beyond kQuoteBytes. A field of 30 bytes thus ends at from + 21, and
    // Quote sees a length above 20 and shows 20 bytes followed by dots.
    std::size_t i = from;
    while (i < n_ && i - from <= kQuoteBytes && t_[i] != ';' && t_[i] != ',' && t_[i] != '\n' &&
           t_[i] != '\r') {
      ++i;
    }
    return i;
  }

  // from..to without the blanks at its end, or past kQuoteBytes.
  std::size_t TrimEnd(std::size_t from, std::size_t to) const {
    // Keeps the same one byte beyond the limit as FieldEnd, and bounds the walk back over blanks
    // however long the range is.
    to = std::min(to, from + kQuoteBytes + 1);
    while (to > from && IsSpace(t_[to - 1])) --to;
    return to;
  }

  static bool WordStop(char c) {
    return IsSpace(c) || c == '(' || c == ')' || c == ';' || c == ',';
  }

  // The word around the size bytes at i, a few bytes either side at most.
  std::pair<std::size_t, std::size_t> Word(std::size_t i, std::size_t size) const {
    // The left side may reach back to the start of the text and the right side to its end, each by
    // at most kWordReach bytes. Around the sign in "(1d6+2)" the result covers "1d6+2", because
    // parentheses stop a word.
    std::size_t a = i;
    while (a > 0 && i - a < kWordReach && !WordStop(t_[a - 1])) --a;
    std::size_t b = i + size;
    while (b < n_ && b - (i + size) < kWordReach && !WordStop(t_[b])) ++b;
    return {a, b};
  }

  // A number written right before position i (digits then i), or kNpos.
  std::size_t NumberBefore(std::size_t i) const {
    // For "26 hp" and i = 2 the walk goes back over both digits and gives 0. It gives kNpos when
    // the byte before i is no digit, and for i = 0.
    std::size_t a = i;
    while (a > 0 && i - a <= kQuoteBytes && IsDigit(t_[a - 1])) --a;
    return a < i ? a : kNpos;
  }

  bool Handled(std::size_t at) const {
    return std::find(handled_.begin(), handled_.end(), at) != handled_.end();
  }

  // ---- hit points --------------------------------------------------------

  void ReadHitPoints() {
    // The key " hp " is four bytes long, so its value starts at + 4, and the same holds for " HD
    // ". Without the key, hp_ stays 0.
    if (found_[kHp] != kNpos) hp_ = Atoi(t_ + found_[kHp] + 4);
    if (found_[kHD] != kNpos) {
      hitDice_.Parse(t_ + found_[kHD] + 4);
      // Either dice or a positive flat bonus counts as working hit dice. Working dice decide the
      // matter alone, so "hp 0" with HD 4d8+8 is not a dead monster.
      hitDiceWork_ = hitDice_.count > 0 || hitDice_.bonus > 0;
    }
    dead_ = !hitDiceWork_ && hp_ < 1;
  }

  void HitDice() {
    const std::size_t key = found_[kHD];
    const std::size_t from = key + 4;
    // Looks through all the text after the key, not just the field, and prefers a lowercase d
    // anywhere over a nearer capital. In "HD 5D8; Spd 30" it finds the d of Spd, which is the case
    // explained further down.
    std::size_t letter = sv_.find('d', from);
    if (letter == kNpos) letter = sv_.find('D', from);
    std::size_t fieldEnd = sv_.find_first_of(";,", from);
    if (fieldEnd == kNpos) fieldEnd = n_;
    const std::string written = Quote(key + 1, TrimEnd(key + 1, fieldEnd));

    // What the numbers were before they were cut to 8 bits.
    bool wrapped = false;
    if (letter != kNpos) {
      std::size_t p = letter + 1;
      // A d right after the key means one die, so "d8" has count 1. Comparing these full values
      // with the stored ones reveals a cut: 300d8 gives 300 here but 44 there, which is 300 - 256.
      const int count = letter == from ? 1 : Atoi(t_ + from);
      const int sides = At(p) == '%' ? 100 : Atoi(t_ + p);
      while (IsDigit(At(p)) || At(p) == ' ') ++p;
      const int bonus = IsSign(At(p)) ? Atoi(t_ + p) : 0;
      wrapped = count != hitDice_.count || sides != hitDice_.sides || bonus != hitDice_.bonus;
    } else {
      // Without a d the number is taken as the flat bonus, so that is the field to compare.
      wrapped = Atoi(t_ + from) != hitDice_.bonus;
    }
    const std::string wrapNote = wrapped ? " (dice numbers keep only their low 8 bits)" : "";

    // The cases run from the most serious to the least and each returns, so the hit dice get one
    // note at most. The wrapping is mentioned inside the earlier notes, as it may be the reason
    // for the value they show.
    if (!hitDiceWork_) {
      notes_.Offer(key + 1, [&] {
        std::string text = "The hit dice " + written + " are read as " + DiceText(hitDice_) +
                           wrapNote + ", which give no hit points, ";
        if (hp_ > 0) return Note{text + "so the hit points after \" hp \" are used.", ""};
        return Note{text + "and hit points are " + std::to_string(hp_) +
                        ", so the monster is dead from the start.",
                    "Write the number of dice, the d and the die, e.g. HD 4d8+8"};
      });
      return;
    }
    if (letter == kNpos) {
      notes_.Offer(key + 1, [&] {
        return Note{"The hit dice " + written + " have no d, so they are read as a flat " +
                        std::to_string(hitDice_.bonus) + " hit points" + wrapNote + ".",
                    "Write the dice in full, e.g. HD 5d8"};
      });
      return;
    }
    if (letter >= fieldEnd) {
      // A capital D inside the field is the likely cause of the far match, so the hint can repeat
      // the writer's own dice with a small d: "5D8" becomes "HD 5d8". Longer fields get the
      // general hint, which keeps the note short.
      const bool upper = sv_.substr(from, fieldEnd - from).find('D') != kNpos;
      notes_.Offer(key + 1, [&] {
        const auto [a, b] = Word(letter, 1);
        std::string hint = "Write the whole dice expression, e.g. HD 5d8";
        if (upper && fieldEnd - from <= kQuoteBytes) {
          std::string fixed(sv_.substr(from, TrimEnd(from, fieldEnd) - from));
          std::replace(fixed.begin(), fixed.end(), 'D', 'd');
          hint = "Write a lowercase d: HD " + fixed;
        }
        // The letter lies beyond fieldEnd here, so fieldEnd is inside the text and t_[fieldEnd] is
        // the ";" or "," that was found.
        return Note{"The hit dice " + written + " have no d before the next \"" +
                        std::string(1, t_[fieldEnd]) + "\", so the " + std::string(1, t_[letter]) +
                        " of " + Quote(a, b) + " is used and they are read as " +
                        DiceText(hitDice_) + wrapNote + ".",
                    hint};
      });
      return;
    }
    if (wrapped) {
      notes_.Offer(key + 1, [&] {
        return Note{"The hit dice " + written + " are read as " + DiceText(hitDice_) +
                        ", because dice numbers keep only their low 8 bits.",
                    "Keep the count, die and bonus between -128 and 127"};
      });
    }
  }

  // ---- keys --------------------------------------------------------------

  void KeyInName(int k) {
    const KeySpec& spec = kKeys[k];
    notes_.Offer(found_[k] + 1, [&] {
      return Note{std::string("The first \"") + spec.key +
                      "\" is in the name, before the \":\", so it is read from there.",
                  std::string("Keep ") + spec.word + " out of the name"};
    });
  }

  // What a key's consequence is once its value is 0 or lost.
  std::string Consequence(int k) const {
    // With hp worth 0 but working hit dice, the table's text about a dead monster would be false.
    if (k == kHp && !dead_) return "hit points are 0, but the hit dice give them instead";
    return kKeys[k].consequence;
  }

  // A key followed by no number: atoi skips white space and one sign.
  void KeyValue(int k) {
    const KeySpec& spec = kKeys[k];
    const std::size_t key = found_[k];
    std::size_t v = key + std::strlen(spec.key);
    while (IsSpace(At(v))) ++v;
    std::size_t digit = v;
    if (IsSign(At(digit))) ++digit;
    if (IsDigit(At(digit))) {
      // Only the case without an HD key is reported here. With one, HitDice describes the same
      // dead monster, and the reader would get two notes on it.
      if (k == kHp && dead_ && found_[kHD] == kNpos) {
        notes_.Offer(key + 1, [&] {
          return Note{Quote(key + 1, TrimEnd(key + 1, FieldEnd(key + 1))) +
                          " gives no hit points and there are no hit dice, so the monster is "
                          "dead from the start.",
                      "Write hit points above 0, or hit dice, e.g. HD 4d8+8"};
        });
      }
      return;
    }

    const LookAlike* dash = LookAlikeAt(t_ + v);
    if (dash != nullptr && dash->kind == LookKind::kDash && IsDigit(At(v + dash->size))) {
      // Recorded outside the builder, because Offer may drop the note without calling it, and
      // LookAlikes would then count the same character again.
      handled_.push_back(v);
      notes_.Offer(v, [&] {
        const auto [a, b] = Word(v, dash->size);
        return Note{std::string("\"") + spec.key + "\" is followed by " + Quote(a, b) + ", whose " +
                        dash->name + " is not read as a minus sign, so " + Consequence(k) + ".",
                    std::string("Write ") + spec.word + " " + Repair(sv_.substr(a, b - a))};
      });
      return;
    }
    // "SR -" or an empty value means none; only the essential keys are
    // worth a word then.
    const bool noneMark = At(v) == '-' || At(v) == ';' || At(v) == ',' || At(v) == '\0' ||
                          (dash != nullptr && dash->kind == LookKind::kDash);
    // For AC and hp an empty value or a dash still deserves a note, since they decide whether the
    // monster is hit and whether it lives.
    if (!spec.essential && noneMark) return;

    // key is the blank in front of the word, so this finds a number that ends right there. In "16
    // AC ; hp 26" it finds the 16, the note is placed at that number, and the hint reads "AC 16".
    const std::size_t before = key > 0 ? NumberBefore(key) : kNpos;
    const std::size_t at = before != kNpos ? before : key + 1;
    notes_.Offer(at, [&] {
      std::string hint =
          std::string("Write the number after the key, e.g. ") + spec.word + " " + spec.example;
      if (before != kNpos) {
        hint = std::string("Write the number after the key: ") + spec.word + " " +
               std::string(sv_.substr(before, key - before));
      }
      return Note{
          std::string("\"") + spec.key + "\" is followed by no number, so " + Consequence(k) + ".",
          hint};
    });
  }

  // The first place the key's word, or its long name, stands as a word of
  // its own; kNpos when there is none.
  std::pair<std::size_t, std::size_t> NearMiss(const KeySpec& spec) const {
    // Scans for the word byte by byte, with the first letter as a quick test. The neighbours must
    // not be letters, which rejects the AC in "ACID", but digits and punctuation are allowed, so
    // "AC:16", "AC16" and "26hp" are found.
    const auto find = [this](std::string_view word, bool anyCase) {
      for (std::size_t i = 0; i + word.size() <= n_; ++i) {
        if (Lower(t_[i]) != Lower(word[0])) continue;
        bool same = true;
        for (std::size_t j = 0; j < word.size() && same; ++j) {
          same = anyCase ? Lower(t_[i + j]) == Lower(word[j]) : t_[i + j] == word[j];
        }
        if (!same) continue;
        if (i > 0 && IsLetter(t_[i - 1])) continue;
        if (IsLetter(At(i + word.size()))) continue;
        return i;
      }
      return kNpos;
    };
    const std::string_view word(spec.word);
    std::pair<std::size_t, std::size_t> best{find(word, spec.anyCase), word.size()};
    if (spec.alias != nullptr) {
      // The long name is accepted in any case and wins only if it stands earlier than the short
      // one. The returned size tells KeyNotFound which of the two it was.
      const std::string_view alias(spec.alias);
      const std::size_t at = find(alias, true);
      if (at < best.first) best = {at, alias.size()};
    }
    return best;
  }

  // Why a blank is not there, for the byte before (or at) position i.
  std::string BlankProblem(std::size_t i, bool before) {
    // Not const, because a look-alike space found here is added to handled_. KeyNotFound calls it
    // outside its builder, so the record is made even when the note is dropped.
    const char* where = before ? " stands before it" : " follows it";
    if (before && i == 0) return "it opens the line with no blank before it";
    const char c = before ? t_[i - 1] : At(i);
    if (!before && c == '\0') return "nothing follows it";
    if (c == '\n' || c == '\r') return std::string("a line break") + where + " instead of a blank";
    if (c == '\t') return std::string("a tab") + where + " instead of a blank";
    const LookAlike* l = before ? LookAlikeBefore(t_, i) : LookAlikeAt(t_ + i);
    if (l != nullptr && l->kind == LookKind::kSpace) {
      handled_.push_back(before ? i - l->size : i);
      return std::string("a ") + l->name + where + " instead of a blank";
    }
    return before ? "no blank stands before it" : "no blank follows it";
  }

  // Whether a number follows position i, past a colon and blanks.
  bool HasNumberAfter(std::size_t i) const {
    // Allows one sign, so "Init: +1" counts as having its number after the key.
    std::size_t p = SkipSeparators(i);
    if (IsSign(At(p))) ++p;
    return IsDigit(At(p));
  }

  // Past what people write between a key and its value: blanks of any kind, a
  // colon or an equals sign, a few at most.
  std::size_t SkipSeparators(std::size_t i) const {
    std::size_t p = i;
    // Three steps cover forms such as "AC : 16". A look-alike space counts as one step although it
    // is two or three bytes long.
    for (int k = 0; k < 3 && p < n_; ++k) {
      const LookAlike* l = LookAlikeAt(t_ + p);
      if (l != nullptr && l->kind == LookKind::kSpace) {
        p += l->size;
      } else if (IsSpace(t_[p]) || t_[p] == ':' || t_[p] == '=') {
        ++p;
      } else {
        break;
      }
    }
    return p;
  }

  // A value written near the key, for a hint: "16" in "AC:16".
  std::string ValueAfter(std::size_t i, const KeySpec& spec) const {
    // Keys with other than numeric values get the table's example, apart from HD, whose dice are
    // made of the characters accepted below. That loop must test q < n_ before calling strchr,
    // which would match the terminating NUL as well.
    if (!spec.numeric && std::strcmp(spec.word, "HD") != 0) return spec.example;
    const std::size_t p = SkipSeparators(i);
    std::size_t q = p;
    while (q < n_ && q - p < kWordReach && std::strchr("0123456789+-dD%", t_[q]) != nullptr) ++q;
    return q > p ? std::string(sv_.substr(p, q - p)) : spec.example;
  }

  void KeyNotFound(int k) {
    const KeySpec& spec = kKeys[k];
    // hp and HD stand in for each other: one missing is fine while the monster
    // has hit points.
    if ((k == kHp || k == kHD) && !dead_) return;
    // The exact key with its blanks is known to be absent here, so a hit has another name, another
    // case, or something other than a blank beside it.
    const auto [at, size] = NearMiss(spec);
    if (at == kNpos) {
      // Only AC and Atk are reported as entirely missing. Run has a joint note for hp and HD, and
      // the remaining keys are optional, so their absence passes without comment.
      if (k == kAC || k == kAtk) {
        notes_.Offer(0, [&] {
          return Note{std::string("No \"") + spec.key + "\" is found, so " + spec.consequence + ".",
                      std::string(k == kAC ? "Add the armour class" : "Add the attacks") +
                          ", e.g. " + spec.word + " " + spec.example};
        });
      }
      return;
    }
    // Keeps Run from adding its general note about missing hit points to this more precise one.
    if (k == kHp || k == kHD) nearMissReported_ = true;

    const std::string_view seen = sv_.substr(at, size);
    const std::size_t end = at + size;
    std::size_t quoteFrom = at;
    std::string reason;
    std::string value = ValueAfter(end, spec);
    // Long names differ in length from their key's word in every row, so the length alone tells
    // them apart. The order of tests matters: the blanks are examined only once the name and its
    // case are known to be right.
    if (seen.size() != std::strlen(spec.word)) {
      reason = std::string("\"") + std::string(seen) + "\" is not the key's name";
    } else if (seen != spec.word) {
      reason = "keys are case-sensitive";
    } else if (spec.numeric && !HasNumberAfter(end) && at >= 2 && t_[at - 1] == ' ' &&
               NumberBefore(at - 1) != kNpos) {
      // For "26 hp;" the quote is widened to start at the number, and the hint turns it round to
      // "hp 26".
      quoteFrom = NumberBefore(at - 1);
      value = std::string(sv_.substr(quoteFrom, at - 1 - quoteFrom));
      reason = "the number comes before the key";
    } else if (at == 0 || t_[at - 1] != ' ') {
      reason = BlankProblem(at, true);
    } else {
      reason = BlankProblem(end, false);
    }
    notes_.Offer(quoteFrom, [&] {
      return Note{Quote(quoteFrom, TrimEnd(quoteFrom, FieldEnd(end))) + " is not read as \"" +
                      spec.key + "\" because " + reason + ", so " + spec.consequence + ".",
                  std::string("Write ") + spec.word + " " + value +
                      ", with a blank before and after " + spec.word};
    });
  }

  // ---- attacks -----------------------------------------------------------

  // Entries that open with a count start their name at a blank found from
  // the count, which can lie past the next entries; each kind of entry gets
  // its own finders so that every finder is asked with rising positions.
  struct EntryFinders {
    explicit EntryFinders(std::string_view text)
        : letter(text, IsLetter), sign(text, IsSign), paren(text, IsOpenParen) {}
    NextFinder letter, sign, paren;
    // Remembers the last sign position and its parsed bonus. Many entries without a sign of their
    // own can share one later sign, whose number is then converted once.
    std::size_t bonusAt = kNpos;
    int bonus = 0;
  };

  std::string Subject(std::size_t s, std::size_t e) const {
    const std::size_t end = TrimEnd(s, e);
    std::size_t first = s;
    while (first < end && IsSpace(t_[first])) ++first;
    // An entry of nothing but blanks, as between two commas, is named in words instead of quoted
    // as an empty string.
    if (first == end) return "An empty attack entry";
    return "The attack " + Quote(first, end);
  }

  void FullAttackNotes() {
    const std::size_t first = found_[kAtk];
    const std::size_t full = sv_.find(" Full Atk ");
    const std::size_t second = sv_.find(" Atk ", first + 1);
    // " Atk " begins five bytes into " Full Atk ", at the blank after "Full", so equal positions
    // mean that the first list is the full attack.
    if (full != kNpos && first == full + 5) {
      notes_.Offer(full + 1, [&] {
        std::string text =
            "The first \" Atk \" is the one in \"Full Atk\", so the full attack list "
            "is read";
        if (second != kNpos)
          text += " and the one at byte " + std::to_string(second + 1) + " is not";
        return Note{text + ".", ""};
      });
    } else if (second != kNpos) {
      const bool isFull = full != kNpos && second == full + 5;
      // Placed at the list that is passed over, not at the one in use, so the note stands beside
      // the text it is about.
      notes_.Offer(isFull ? full + 1 : second + 1, [&] {
        return Note{isFull ? "Only the first \" Atk \" list is read, so the attacks after "
                             "\"Full Atk\" are not."
                           : "Only the first \" Atk \" list is read, so this one is not.",
                    isFull ? "Put the list to be used first, or leave the other out" : ""};
      });
    }
  }

  void AttackList() {
    const std::size_t list = found_[kAtk] + 5;
    FullAttackNotes();
    if (list >= n_) {
      notes_.Offer(found_[kAtk] + 1, [] {
        return Note{"\" Atk \" is followed by nothing, so the monster never attacks.",
                    "Write the attacks after the key, e.g. Atk claw +5 (1d6)"};
      });
      return;
    }

    // Entries with and without a leading count get separate finders, because a counted entry may
    // begin its search far ahead; shared finders would then be asked to go back for the next plain
    // entry.
    EntryFinders plain(sv_), counted(sv_);
    NextFinder blank(sv_, IsBlank);
    std::size_t p = list;
    int group = 0;
    int depth = 0;
    std::size_t depthAt = list;
    std::size_t splitComma = kNpos;  // the comma that cut the previous entry inside parentheses
    std::size_t prevStart = 0, prevEnd = 0;
    std::size_t listEnd = n_;
    bool brokenOr = false;
    bool rangedRead = false;
    std::size_t lastOr = kNpos;
    while (p < n_) {
      const std::size_t s = p;
      // An entry ends at the first comma or semicolon even inside parentheses. With neither left,
      // e is the position of the terminating NUL, so t_[e] can be read.
      const std::size_t e = s + std::strcspn(t_ + s, ",;");
      Entry(s, e, group > 0, IsDigit(t_[s]) ? counted : plain, blank, splitComma, prevStart,
            prevEnd);
      if (group > 0) rangedRead = true;
      // Resumes where the previous entry stopped, so each byte is counted once across the list. A
      // closing parenthesis without an opening one is ignored and depth stays at 0 or above. The
      // depth serves the notes alone and does not change where entries are split.
      for (; depthAt < e; ++depthAt) {
        if (t_[depthAt] == '(') ++depth;
        if (t_[depthAt] == ')' && depth > 0) --depth;
      }
      // Since the byte after the comma exists, e + 2 is at most n_, which keeps the comparison
      // below and the next start position within the text.
      if (t_[e] != ',' || t_[e + 1] == '\0') {
        listEnd = e;
        if (t_[e] == ';' && depth > 0) {
          notes_.Offer(e, [] {
            return Note{
                "The attack list ends at this \";\" although a parenthesis is still open, "
                "so nothing after it is read as an attack.",
                "Leave semicolons out of the parentheses"};
          });
        }
        break;
      }
      const bool orGroup = std::strncmp(t_ + e + 2, "or ", 3) == 0;
      const bool inside = depth > 0;
      // WrongOr is tested last because it offers a note and records a look-alike as soon as it
      // recognises the pattern.
      const bool wrongOr = !orGroup && !inside && group == 0 && WrongOr(e);
      brokenOr = brokenOr || wrongOr;
      // The list steps over one byte after a comma, whatever it is. In "claw +5 (1d6),bite +2"
      // that byte is the b, and the next attack starts at "ite +2".
      if (!orGroup && !inside && !wrongOr && BlankSize(e + 1) == 0) {
        notes_.Offer(e, [&] {
          return Note{
              "The comma is not followed by a blank, so the byte after it is skipped and "
              "the next attack is read as " +
                  Quote(e + 2, TrimEnd(e + 2, FieldEnd(e + 2))) + ".",
              "Write a blank after each comma between attacks"};
        });
      }
      splitComma = inside ? e : kNpos;
      prevStart = s;
      prevEnd = e;
      // Skips ", or " as five bytes, or the comma and one more byte. Either step may land exactly
      // on n_, which ends the loop without another entry.
      p = orGroup ? e + 5 : e + 2;
      if (orGroup) {
        group = 1;
        lastOr = e;
      }
    }

    // Reached when ", or " closes the text: the group was switched but no entry was read after it.
    if (group > 0 && !rangedRead) {
      notes_.Offer(lastOr, [] {
        return Note{"Nothing follows this \", or \", so the monster never attacks at range.",
                    "Write the ranged attacks after \", or \", e.g. , or javelin +1 (1d6)"};
      });
    }

    // Stays silent if a badly spaced ", or" was reported, as that note already explains the
    // missing ranged attacks. The search for " or " is limited to this list, so a word elsewhere
    // in the text is not blamed.
    if (group == 0 && !brokenOr) {
      const std::size_t orAt = sv_.substr(list, listEnd - list).find(" or ");
      const std::size_t at = orAt == kNpos ? listEnd : list + orAt + 1;
      notes_.Offer(at, [&] {
        if (orAt != kNpos) {
          return Note{
              "\"or\" without a comma before it does not start ranged attacks, so the "
              "monster never attacks at range.",
              "Write \", or \" before the ranged attacks"};
        }
        return Note{"The attack list has no \", or \", so the monster never attacks at range.",
                    "Add ranged attacks after \", or \", e.g. , or javelin +1 (1d6)"};
      });
    }
  }

  // The size of the blank, tab or look-alike space at i; 0 when there is none.
  std::size_t BlankSize(std::size_t i) const {
    if (IsSpace(At(i)) && At(i) != '\0') return 1;
    // The position is cut to n_ because WrongOr may ask about a place past the end, and there the
    // pointer has to rest on the terminating NUL.
    const LookAlike* l = LookAlikeAt(t_ + std::min(i, n_));
    return l != nullptr && l->kind == LookKind::kSpace ? l->size : 0;
  }

  // The comma at e and an "or" after it, meant as ", or " but written with
  // other blanks, which the list does not take as the start of ranged attacks.
  bool WrongOr(std::size_t e) {
    const std::size_t gap = BlankSize(e + 1);
    const std::size_t o = e + 1 + gap;
    // Bytes past the end read as NUL, so a comma near the end of the text fails these tests
    // without a length check.
    if (At(o) != 'o' || At(o + 1) != 'r' || BlankSize(o + 2) == 0) return false;
    std::string how = "no blank after the comma";
    if (gap > 0) {
      // Names the first blank that is not a plain one: the one after the comma if it differs,
      // otherwise the one after "or". With a plain blank in both places the caller would have
      // recognised the group.
      const std::size_t b = t_[e + 1] != ' ' ? e + 1 : o + 2;
      const LookAlike* l = LookAlikeAt(t_ + b);
      if (l != nullptr) handled_.push_back(b);
      how = std::string("a ") +
            (l != nullptr    ? l->name
             : t_[b] == '\t' ? "tab"
                             : "line break") +
            (b == e + 1 ? " after the comma" : " after \"or\"");
    }
    notes_.Offer(e, [&] {
      return Note{"This \", or\" has " + how +
                      ", so it does not start ranged attacks and the attacks after it are read as "
                      "melee.",
                  "Write \", or \" with plain blanks"};
    });
    return true;
  }

  void Entry(std::size_t s, std::size_t e, bool ranged, EntryFinders& f, NextFinder& blank,
             std::size_t splitComma, std::size_t prevStart, std::size_t prevEnd) {
    std::size_t start = s;
    if (IsDigit(t_[s])) {
      // An entry with a count takes its name from after the first blank, even when that blank lies
      // past the entry's end.
      const std::size_t b = blank.From(s);
      if (b < n_) start = b;
    }
    // Each search starts where the one before it ended, and none stops at the entry's end. For "2
    // claws +5 (1d4)" they give letter 2, sign 8 and parenthesis 11; when a part is missing, the
    // result lies in a later entry, or is n_ if nothing matches.
    const std::size_t letter = f.letter.From(start);
    const std::size_t q = f.sign.From(letter);
    const std::size_t r = f.paren.From(q);
    const bool ownSign = q < e;
    const bool ownParen = r < e;
    const auto bonus = [&] {
      if (q != f.bonusAt) {
        f.bonusAt = q;
        f.bonus = Atoi(t_ + q);
      }
      return Signed(f.bonus);
    };
    const std::string later = "the later text ";

    // Explains the cause and returns. In "bite +5 (1d6, poison), claw +2 (1d4)" the entry
    // "poison)" has no sign, so the note says that its bonus of +2 comes from the later text; a
    // separate note on the missing sign would be a mere consequence.
    if (splitComma != kNpos) {
      notes_.Offer(splitComma, [&] {
        std::string text = "The comma inside the parentheses of " +
                           Quote(prevStart, TrimEnd(prevStart, prevEnd)) +
                           " splits the attack, so " + Quote(s, TrimEnd(s, e)) +
                           " is read as an extra " + (ranged ? "ranged " : "") + "attack";
        if (ownSign) {
          text += " with bonus " + bonus();
        } else if (q < n_) {
          text += " whose bonus, " + bonus() + ", is taken from " + later + Quote(q, FieldEnd(q));
        } else {
          text += " with bonus 0";
        }
        return Note{text + ".", "Leave commas out of the parentheses"};
      });
      return;
    }

    // A sign before the letter the name is read from is passed over: "+5 claw"
    // or a count written against its name, "2claws +5".
    const std::size_t upTo = std::min(letter, e);
    std::size_t passed = s;
    while (passed < upTo && !IsSign(t_[passed])) ++passed;
    if (passed < upTo) {
      notes_.Offer(s, [&] {
        std::size_t digits = s;
        while (digits < e && IsDigit(t_[digits])) ++digits;
        // Tells "2claws +5" from "+5 claw". In the first, the name is looked for after the blank
        // at 6, so the sign at 7 comes before the next letter. The digit directly followed by a
        // letter shows that a blank after the count is what is needed.
        const bool glued = digits > s && IsLetter(t_[digits]);
        const auto [a, b] = Word(passed, 1);
        std::string text = Subject(s, e) + " has its sign " + Quote(a, b) +
                           " before the letter its name is read from, so that sign is passed over";
        text += q < n_ ? " and the bonus, " + bonus() + ", is taken from " + Quote(q, FieldEnd(q))
                       : " and the bonus is 0";
        return Note{text + ".", glued ? "Put a blank between the count and the name, e.g. "
                                        "2 claws +5 (1d4)"
                                      : "Write the bonus after the name, e.g. claw +5 (1d4)"};
      });
      return;
    }

    if (!ownSign) {
      notes_.Offer(s, [&] {
        // Separates a text with no sign left from one where a later sign is borrowed; in the
        // second case the note quotes the place it comes from.
        if (q >= n_) {
          return Note{Subject(s, e) +
                          " has no + or - sign and none follows, so its bonus is 0 and each hit "
                          "deals 1 damage.",
                      "Write the attack bonus with its sign before the damage, e.g. +5 (1d6)"};
        }
        return Note{Subject(s, e) + " has no + or - sign, so its bonus, " + bonus() +
                        ", is taken from " + later + Quote(q, FieldEnd(q)) + ".",
                    "Write the attack bonus with its sign before the damage, e.g. +5 (1d6)"};
      });
      return;
    }

    // A sign first met inside the parentheses is a damage bonus read as the
    // attack bonus; the damage is then looked for after it.
    const std::size_t open = sv_.substr(s, q - s).find('(');
    if (open != kNpos) {
      notes_.Offer(s, [&] {
        std::string text = Subject(s, e) + " has no sign before its \"(\", so its bonus, " +
                           bonus() + ", is read inside the parentheses";
        text += r < n_ ? " and its damage from " + later + Quote(r, FieldEnd(r))
                       : " and it has no damage dice";
        return Note{text + ".",
                    "Write the attack bonus with its sign before the parentheses, e.g. "
                    "bite +5 (1d6+2)"};
      });
      return;
    }

    // The sign is in its proper place here, so only the damage can go astray: in "claw +5, bite +2
    // (1d6)" the claw takes its damage from the bite's parentheses.
    if (!ownParen) {
      notes_.Offer(s, [&] {
        if (r >= n_) {
          return Note{Subject(s, e) +
                          " has no \"(\" after its bonus, so it has no damage dice and "
                          "each hit deals 1 damage.",
                      "Write the damage in parentheses after the bonus, e.g. +5 (1d6)"};
        }
        return Note{Subject(s, e) + " has no \"(\" after its bonus, so its damage is read from " +
                        later + Quote(r, FieldEnd(r)) + ".",
                    "Write the damage in parentheses after the bonus, e.g. +5 (1d6)"};
      });
    }
  }

  // ---- look-alike characters ----------------------------------------------

  // "19–20" is a range, harmless; "d6–1" and "–1" mean a minus.
  bool IsRange(std::size_t i) const {
    // Walks back over the digits before the dash. For "19" it ends on a byte that is not a d,
    // which makes a range, while for "d6" it meets the d, so the dash was meant as a minus. With
    // no digits at all, it is not a range.
    std::size_t a = i;
    while (a > 0 && IsDigit(t_[a - 1])) --a;
    return a < i && !(a > 0 && (t_[a - 1] == 'd' || t_[a - 1] == 'D'));
  }

  // Whether the '/' right before i is the last one before the ')' or ',' that
  // ends the critical fields, so that it sets the threat range. Looks only a
  // short way ahead; an answer not found there counts as no.
  bool LastSlashBeforeStop(std::size_t i) const {
    // i is the character after the slash, so that slash itself is not met. With "x2)" ahead the
    // answer is yes; with "x2/19-20)" the second slash comes first and the answer is no. The
    // window of 80 bytes bounds the work for each look-alike.
    for (std::size_t j = i; j < n_ && j - i < 4 * kQuoteBytes; ++j) {
      if (t_[j] == ')' || t_[j] == ',') return true;
      if (t_[j] == '/') return false;
    }
    return false;
  }

  void LookAlikes() {
    for (std::size_t i = 0; i < n_;) {
      // The sequences in the table start with 0xC2, 0xC3 or 0xE2, so plain text skips the table
      // search. Byte gives an unsigned value, without which the comparison would fail wherever
      // char is signed.
      const LookAlike* l = Byte(i) >= 0xC2 ? LookAlikeAt(t_ + i) : nullptr;
      if (l == nullptr) {
        ++i;
        continue;
      }
      const std::size_t size = l->size;
      if (!Handled(i)) LookAlikeNote(i, *l);
      // Steps over the whole sequence, so i stays on first bytes, which are the positions stored
      // in handled_.
      i += size;
    }
  }

  void LookAlikeNote(std::size_t i, const LookAlike& l) {
    const char before = i > 0 ? t_[i - 1] : '\0';
    const char after = At(i + l.size);
    // A dash with no digit after it is taken as punctuation, and one between the two ends of a
    // range does no harm; neither is worth a note.
    if (l.kind == LookKind::kDash && (!IsDigit(after) || IsRange(i))) return;
    // A multiplication sign matters only beside a digit or after the slash of a critical field.
    // Look-alike spaces pass both filters and are reported wherever they stand.
    if (l.kind == LookKind::kTimes && before != '/' && !IsDigit(before) && !IsDigit(after)) return;
    notes_.Offer(i, [&] {
      const auto [a, b] = Word(i, l.size);
      const std::string word = Quote(a, b);
      const std::string fixed = Repair(sv_.substr(a, b - a));
      const std::string hint =
          l.kind == LookKind::kSpace ? "Replace it with a plain blank" : "Write " + fixed;
      const std::string subject = std::string("The ") + l.name + " in " + word;
      switch (l.kind) {
        case LookKind::kDash:
          return Note{subject + " is not read as a sign; only the plain \"-\" is.", hint};
        case LookKind::kTimes:
          if (before == '/') {
            // What is read depends on which slash this is. The last one before the stop sets the
            // threat range, so its unreadable value counts as 0, while after an earlier slash just
            // the multiplier is lost.
            if (LastSlashBeforeStop(i)) {
              return Note{subject +
                              " is not the letter x, so it is read as a critical range of "
                              "0 and every hit threatens a critical hit.",
                          hint};
            }
            return Note{subject +
                            " is not the letter x, so it is not read as a critical "
                            "multiplier.",
                        hint};
          }
          return Note{subject + " is not read as the letter x.", hint};
        case LookKind::kSpace:
          break;
      }
      return Note{subject + " is not read as a blank.", hint};
    });
  }

  const char* t_;
  std::size_t n_;
  std::string_view sv_;
  NoteList notes_;
  // Position of each key's leading blank, or kNpos, indexed by KeyIndex. Run fills every element
  // before a check reads one.
  std::size_t found_[kKeyCount] = {};
  std::vector<std::size_t> handled_;  // look-alikes a key note has explained already
  Dice hitDice_;
  bool hitDiceWork_ = false;
  int hp_ = 0;
  bool dead_ = false;
  bool nearMissReported_ = false;
};

}  // namespace

// The text must be a valid NUL-terminated string, as its length is taken with strlen. The Reader
// lives until the end of this statement, and its notes are moved out before that.
std::vector<ReadingNote> ReadingNotes(const char* statBlock) { return Reader(statBlock).Run(); }

}  // namespace skarnet
