#include "engine/notes/key_notes.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "engine/c_locale.h"
#include "engine/notes/convert_hint.h"
#include "engine/notes/look_alikes.h"
#include "engine/text_scanner.h"

namespace skarnet::notes {
namespace {

// What the notes say about each key; the key itself and its long name come
// from the parser's definition, KeyOf(k).
struct KeyNote {
  KeyIndex index;
  bool anyCase;             // a near miss may be written in other case
  const char* example;      // a value for hints
  const char* consequence;  // what a missing value means, after "so "
  bool numeric;             // the parser reads a number after it
  bool essential;           // every fight depends on it
};

constexpr const char* kDead = "the monster has no hit points and is dead from the start";
constexpr KeyNote kKeyNotes[kKeyCount] = {
    {kCR, false, "3", "CR is 0", true, false},
    {kAC, true, "16", "AC is 0 and every attack but a natural 1 hits it", true, true},
    {kHp, true, "26", "hit points are 0 and the monster is dead from the start", true, true},
    {kSR, false, "12", "SR is 0", true, false},
    {kAL, false, "LE", "the monster has no alignment", false, false},
    {kInit, true, "+1", "Init is 0", true, false},
    {kSpd, true, "30", "Spd is 0", true, false},
    {kSz, true, "2", "Sz is 0", true, false},
    {kHD, true, "4d8+8", kDead, false, true},
    {kAtk, true, "claw +5 (1d6)", "the monster never attacks", false, true},
};
constexpr bool RowsInKeyOrder() {
  for (int k = 0; k < kKeyCount; ++k) {
    if (kKeyNotes[k].index != k) return false;
  }
  return true;
}
static_assert(RowsInKeyOrder(), "kKeyNotes is indexed by KeyIndex");

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The key as people write it: without the blanks the parser looks for.
std::string KeyWord(int k) {
  const std::string_view key(KeyOf(k).key);
  return std::string(key.substr(1, key.size() - 2));
}

class KeyReader {
 public:
  KeyReader(const QuotedText& text, ReadingState& state)
      : text_(text), state_(state), t_(text.Data()), n_(text.Size()) {}

  void Run() {
    const std::size_t colon = text_.View().find(':');
    if (colon == kNpos) {
      state_.notes.Offer(0, [] {
        return Note{"There is no \":\", so the monster has no name.",
                    "Start with the name and a colon, e.g. Ogre: AC 16; ..."};
      });
    }
    for (int k = 0; k < kKeyCount; ++k) {
      const std::size_t found = state_.found[k];
      if (found == kNpos) {
        KeyNotFound(k);
        continue;
      }
      if (colon != kNpos && found < colon) KeyInName(k);
      if (kKeyNotes[k].numeric) KeyValue(k);
    }
    if (Dead() && state_.found[kHp] == kNpos && state_.found[kHD] == kNpos &&
        !state_.nearMissReported) {
      state_.notes.Offer(
          0,
          [] {
            return Note{
                "Neither \" hp \" nor \" HD \" is found, so the monster has no hit points and "
                "is dead from the start.",
                "Add hit points or hit dice, e.g. hp 26 or HD 4d8+8"};
          },
          ReadingNote::Kind::kKeyNotFound, &KeyOf(kHp));
    }
  }

 private:
  bool Dead() const { return state_.hitPoints.dead; }

  void KeyInName(int k) {
    state_.notes.Offer(state_.found[k] + 1, [&] {
      return Note{std::string("The first \"") + KeyOf(k).key +
                      "\" is in the name, before the \":\", so it is read from there.",
                  "Keep " + KeyWord(k) + " out of the name"};
    });
  }

  // What a key's consequence is once its value is 0 or lost.
  std::string Consequence(int k) const {
    if (k == kHp && !Dead()) return "hit points are 0, but the hit dice give them instead";
    return kKeyNotes[k].consequence;
  }

  // A key followed by no number: atoi skips white space and one sign.
  void KeyValue(int k) {
    const AttrKey& def = KeyOf(k);
    const std::size_t key = state_.found[k];
    std::size_t v = key + def.Length();
    while (IsSpace(text_.At(v))) ++v;
    std::size_t digit = v;
    if (InClass(text_.At(digit), CharClass::Sign)) ++digit;
    if (IsDigit(text_.At(digit))) {
      if (k == kHp && Dead() && state_.found[kHD] == kNpos) {
        state_.notes.Offer(key + 1, [&] {
          return Note{text_.Quote(key + 1, text_.TrimEnd(key + 1, text_.FieldEnd(key + 1))) +
                          " gives no hit points and there are no hit dice, so the monster is "
                          "dead from the start.",
                      "Write hit points above 0, or hit dice, e.g. HD 4d8+8"};
        });
      }
      return;
    }

    const LookAlike* dash = LookAlikeAt(t_ + v);
    if (dash != nullptr && dash->kind == LookKind::kDash && IsDigit(text_.At(v + dash->size))) {
      state_.handled.push_back(v);
      state_.notes.Offer(v, [&] {
        const auto [a, b] = text_.Word(v, dash->size);
        return Note{std::string("\"") + def.key + "\" is followed by " + text_.Quote(a, b) +
                        ", whose " + dash->name + " is not read as a minus sign, so " +
                        Consequence(k) + ".",
                    OrConvert("Write " + KeyWord(k) + " " + Repair(text_.View().substr(a, b - a)))};
      });
      return;
    }
    // "SR -" or an empty value means none; only the essential keys are
    // worth a word then.
    const char c = text_.At(v);
    const bool noneMark = c == '-' || c == ';' || c == ',' || c == '\0' ||
                          (dash != nullptr && dash->kind == LookKind::kDash);
    if (!kKeyNotes[k].essential && noneMark) return;

    const std::size_t before = key > 0 ? text_.NumberBefore(key) : kNpos;
    const std::size_t at = before != kNpos ? before : key + 1;
    state_.notes.Offer(
        at,
        [&] {
          std::string hint =
              "Write the number after the key, e.g. " + KeyWord(k) + " " + kKeyNotes[k].example;
          if (before != kNpos) {
            hint = OrConvert("Write the number after the key: " + KeyWord(k) + " " +
                             std::string(text_.View().substr(before, key - before)));
          }
          return Note{std::string("\"") + def.key + "\" is followed by no number, so " +
                          Consequence(k) + ".",
                      hint};
        },
        before != kNpos ? ReadingNote::Kind::kNumberBeforeKey : ReadingNote::Kind::kOther,
        before != kNpos ? &def : nullptr);
  }

  // The first place the key's word, or its long name, stands as a word of
  // its own, and the length of what was found there; kNpos when there is none.
  std::pair<std::size_t, std::size_t> NearMiss(int k) const {
    const auto find = [this](std::string_view word, bool anyCase) {
      for (std::size_t i = 0; i + word.size() <= n_; ++i) {
        if (Lower(t_[i]) != Lower(word[0])) continue;
        bool same = true;
        for (std::size_t j = 0; j < word.size() && same; ++j) {
          same = anyCase ? Lower(t_[i + j]) == Lower(word[j]) : t_[i + j] == word[j];
        }
        if (!same) continue;
        if (i > 0 && IsLetter(t_[i - 1])) continue;
        if (IsLetter(text_.At(i + word.size()))) continue;
        return i;
      }
      return kNpos;
    };
    const std::string word = KeyWord(k);
    std::pair<std::size_t, std::size_t> best{find(word, kKeyNotes[k].anyCase), word.size()};
    const std::string_view name(KeyOf(k).name);
    const std::size_t at = find(name, true);
    if (at < best.first) best = {at, name.size()};
    return best;
  }

  // Why a blank is not there, for the byte before (or at) position i.
  std::string BlankProblem(std::size_t i, bool before) {
    const char* where = before ? " stands before it" : " follows it";
    if (before && i == 0) return "it opens the line with no blank before it";
    const char c = before ? t_[i - 1] : text_.At(i);
    if (!before && c == '\0') return "nothing follows it";
    if (c == '\n' || c == '\r') return std::string("a line break") + where + " instead of a blank";
    if (c == '\t') return std::string("a tab") + where + " instead of a blank";
    const LookAlike* l = before ? LookAlikeBefore(t_, i) : LookAlikeAt(t_ + i);
    if (l != nullptr && l->kind == LookKind::kSpace) {
      state_.handled.push_back(before ? i - l->size : i);
      return std::string("a ") + l->name + where + " instead of a blank";
    }
    return before ? "no blank stands before it" : "no blank follows it";
  }

  // Whether a number follows position i, past a colon and blanks.
  bool HasNumberAfter(std::size_t i) const {
    std::size_t p = SkipSeparators(i);
    if (InClass(text_.At(p), CharClass::Sign)) ++p;
    return IsDigit(text_.At(p));
  }

  // Past what people write between a key and its value: blanks of any kind, a
  // colon or an equals sign, a few at most.
  std::size_t SkipSeparators(std::size_t i) const {
    std::size_t p = i;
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
  std::string ValueAfter(std::size_t i, int k) const {
    if (!kKeyNotes[k].numeric && k != kHD) return kKeyNotes[k].example;
    const std::size_t p = SkipSeparators(i);
    std::size_t q = p;
    while (q < n_ && q - p < kWordReach && std::strchr("0123456789+-dD%", t_[q]) != nullptr) ++q;
    return q > p ? std::string(text_.View().substr(p, q - p)) : kKeyNotes[k].example;
  }

  void KeyNotFound(int k) {
    const AttrKey& def = KeyOf(k);
    // hp and HD stand in for each other: one missing is fine while the monster
    // has hit points.
    if ((k == kHp || k == kHD) && !Dead()) return;
    const auto [at, size] = NearMiss(k);
    if (at == kNpos) {
      if (k == kAC || k == kAtk) {
        state_.notes.Offer(
            0,
            [&] {
              return Note{std::string("No \"") + def.key + "\" is found, so " +
                              kKeyNotes[k].consequence + ".",
                          std::string(k == kAC ? "Add the armour class" : "Add the attacks") +
                              ", e.g. " + KeyWord(k) + " " + kKeyNotes[k].example};
            },
            ReadingNote::Kind::kKeyNotFound, &def);
      }
      return;
    }
    if (k == kHp || k == kHD) state_.nearMissReported = true;

    const std::string word = KeyWord(k);
    const std::string_view seen = text_.View().substr(at, size);
    const std::size_t end = at + size;
    std::size_t quoteFrom = at;
    std::string reason;
    std::string value = ValueAfter(end, k);
    if (seen.size() != word.size()) {
      reason = std::string("\"") + std::string(seen) + "\" is not the key's name";
    } else if (seen != word) {
      reason = "keys are case-sensitive";
    } else if (kKeyNotes[k].numeric && !HasNumberAfter(end) && at >= 2 && t_[at - 1] == ' ' &&
               text_.NumberBefore(at - 1) != kNpos) {
      quoteFrom = text_.NumberBefore(at - 1);
      value = std::string(text_.View().substr(quoteFrom, at - 1 - quoteFrom));
      reason = "the number comes before the key";
    } else if (at == 0 || t_[at - 1] != ' ') {
      reason = BlankProblem(at, true);
    } else {
      reason = BlankProblem(end, false);
    }
    state_.notes.Offer(
        quoteFrom,
        [&] {
          return Note{
              text_.Quote(quoteFrom, text_.TrimEnd(quoteFrom, text_.FieldEnd(end))) +
                  " is not read as \"" + def.key + "\" because " + reason + ", so " +
                  kKeyNotes[k].consequence + ".",
              OrConvert("Write " + word + " " + value + ", with a blank before and after " + word)};
        },
        ReadingNote::Kind::kKeyNotFound, &def);
  }

  const QuotedText& text_;
  ReadingState& state_;
  const char* t_;
  std::size_t n_;
};

}  // namespace

void KeyNotes(const QuotedText& text, ReadingState& state) { KeyReader(text, state).Run(); }

}  // namespace skarnet::notes
