#include "engine/notes/attack_list_notes.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/attack_list_splitter.h"
#include "engine/c_locale.h"
#include "engine/entry_parsing.h"
#include "engine/notes/convert_hint.h"
#include "engine/notes/look_alikes.h"
#include "engine/text_scanner.h"

namespace skarnet::notes {
namespace {

// The label books print before a full attack list. The parser finds the
// " Atk " inside it like any other.
constexpr std::string_view kFullAttack = " Full Atk ";

std::string Signed(int value) {
  return value < 0 ? std::to_string(value) : "+" + std::to_string(value);
}

// Scanner is the one Creature uses for the same list, so that entries whose
// parts lie far ahead cost no more here than there.
template <class Scanner>
class AttackReader {
 public:
  AttackReader(const QuotedText& text, ReadingState& state, const Scanner& scan)
      : text_(text), state_(state), scan_(scan), t_(text.Data()), n_(text.Size()) {}

  void Run() {
    const std::size_t key = state_.found[kAtk];
    const std::size_t list = key + KeyOf(kAtk).Length();
    FullAttackNotes();
    if (list >= n_) {
      EmptyListNote(key);
      return;
    }

    int depth = 0;
    std::size_t depthAt = list;
    std::size_t splitComma = kNpos;  // the comma that cut the previous entry inside parentheses
    std::size_t prevStart = 0, prevEnd = 0;
    std::size_t listEnd = n_;
    bool brokenOr = false;
    bool rangedRead = false;
    std::size_t lastOr = kNpos;
    for (AttackListSplitter entries(t_ + list); entries.HasEntry(); entries.Next()) {
      const std::size_t s = static_cast<std::size_t>(entries.Start() - t_);
      const std::size_t e = static_cast<std::size_t>(entries.End() - t_);
      const bool ranged = entries.Group() > 0;
      Entry(s, e, ranged, splitComma, prevStart, prevEnd);
      rangedRead = rangedRead || ranged;
      for (; depthAt < e; ++depthAt) {
        if (t_[depthAt] == '(') ++depth;
        if (t_[depthAt] == ')' && depth > 0) --depth;
      }
      if (entries.Last()) {
        listEnd = e;
        if (t_[e] == ';' && depth > 0) OpenParenthesisNote(e);
        break;
      }
      const bool orGroup = entries.OrFollows();
      const bool inside = depth > 0;
      const bool wrongOr = !orGroup && !inside && !ranged && WrongOr(e);
      brokenOr = brokenOr || wrongOr;
      if (!orGroup && !inside && !wrongOr && BlankSize(e + 1) == 0) NoBlankAfterCommaNote(e);
      splitComma = inside ? e : kNpos;
      prevStart = s;
      prevEnd = e;
      if (orGroup) lastOr = e;
    }
    RangedGroupNotes(list, listEnd, lastOr, rangedRead, brokenOr);
  }

 private:
  // key: where " Atk " stands, with nothing after it.
  void EmptyListNote(std::size_t key) {
    state_.notes.Offer(key + 1, [] {
      return Note{"\" Atk \" is followed by nothing, so the monster never attacks.",
                  "Write the attacks after the key, e.g. Atk claw +5 (1d6)"};
    });
  }

  // The list ends at the ";" at e, inside parentheses that are still open.
  void OpenParenthesisNote(std::size_t e) {
    state_.notes.Offer(e, [] {
      return Note{
          "The attack list ends at this \";\" although a parenthesis is still open, "
          "so nothing after it is read as an attack.",
          OrConvert("Leave semicolons out of the parentheses")};
    });
  }

  // The comma at e, between attacks, has no blank after it.
  void NoBlankAfterCommaNote(std::size_t e) {
    state_.notes.Offer(e, [&] {
      return Note{
          "The comma is not followed by a blank, so the byte after it is skipped and "
          "the next attack is read as " +
              text_.Quote(e + 2, text_.TrimEnd(e + 2, text_.FieldEnd(e + 2))) + ".",
          "Write a blank after each comma between attacks"};
    });
  }

  void RangedGroupNotes(std::size_t list, std::size_t listEnd, std::size_t lastOr,
                        bool rangedRead, bool brokenOr) {
    if (lastOr != kNpos && !rangedRead) {
      state_.notes.Offer(
          lastOr,
          [] {
            return Note{"Nothing follows this \", or \", so the monster never attacks at range.",
                        "Write the ranged attacks after \", or \", e.g. , or javelin +1 (1d6)"};
          },
          ReadingNote::Kind::kNoRangedAttacks);
    }
    if (lastOr != kNpos || brokenOr) return;
    const std::size_t orAt = text_.View().substr(list, listEnd - list).find(" or ");
    const std::size_t at = orAt == kNpos ? listEnd : list + orAt + 1;
    state_.notes.Offer(at, [&] {
      if (orAt != kNpos) {
        return Note{
            "\"or\" without a comma before it does not start ranged attacks, so the "
            "monster never attacks at range.",
            OrConvert("Write \", or \" before the ranged attacks")};
      }
      return Note{"The attack list has no \", or \", so the monster never attacks at range.",
                  "Add ranged attacks after \", or \", e.g. , or javelin +1 (1d6)"};
    }, ReadingNote::Kind::kNoRangedAttacks);
  }

  void FullAttackNotes() {
    const std::string_view sv = text_.View();
    const std::size_t first = state_.found[kAtk];
    const std::size_t full = sv.find(kFullAttack);
    const std::size_t second = sv.find(KeyOf(kAtk).key, first + 1);
    // Where " Atk " stands inside " Full Atk ".
    const std::size_t inFull = full + kFullAttack.size() - KeyOf(kAtk).Length();
    if (full != kNpos && first == inFull) {
      state_.notes.Offer(full + 1, [&] {
        std::string said =
            "The first \" Atk \" is the one in \"Full Atk\", so the full attack list "
            "is read";
        if (second != kNpos) {
          said += " and the one at byte " + std::to_string(second + 1) + " is not";
        }
        return Note{said + ".", ""};
      });
    } else if (second != kNpos) {
      const bool isFull = full != kNpos && second == inFull;
      state_.notes.Offer(isFull ? full + 1 : second + 1, [&] {
        return Note{
            isFull ? "Only the first \" Atk \" list is read, so the attacks after "
                     "\"Full Atk\" are not."
                   : "Only the first \" Atk \" list is read, so this one is not.",
            isFull ? OrConvert("Put the list to be used first, or leave the other out") : ""};
      });
    }
  }

  std::string Subject(std::size_t s, std::size_t e) const {
    const std::size_t end = text_.TrimEnd(s, e);
    std::size_t first = s;
    while (first < end && IsSpace(t_[first])) ++first;
    if (first == end) return "An empty attack entry";
    return "The attack " + text_.Quote(first, end);
  }

  // The size of the blank, tab or look-alike space at i; 0 when there is none.
  std::size_t BlankSize(std::size_t i) const {
    if (IsSpace(text_.At(i)) && text_.At(i) != '\0') return 1;
    const LookAlike* l = LookAlikeAt(t_ + std::min(i, n_));
    return l != nullptr && l->kind == LookKind::kSpace ? l->size : 0;
  }

  // The comma at e and an "or" after it, meant as ", or " but written with
  // other blanks, which the list does not take as the start of ranged attacks.
  bool WrongOr(std::size_t e) {
    const std::size_t gap = BlankSize(e + 1);
    const std::size_t o = e + 1 + gap;
    if (text_.At(o) != 'o' || text_.At(o + 1) != 'r' || BlankSize(o + 2) == 0) return false;
    std::string how = "no blank after the comma";
    if (gap > 0) {
      const std::size_t b = t_[e + 1] != ' ' ? e + 1 : o + 2;
      const LookAlike* l = LookAlikeAt(t_ + b);
      if (l != nullptr) state_.handled.push_back(b);
      how = std::string("a ") +
            (l != nullptr    ? l->name
             : t_[b] == '\t' ? "tab"
                             : "line break") +
            (b == e + 1 ? " after the comma" : " after \"or\"");
    }
    state_.notes.Offer(e, [&] {
      return Note{"This \", or\" has " + how +
                      ", so it does not start ranged attacks and the attacks after it are read as "
                      "melee.",
                  OrConvert("Write \", or \" with plain blanks")};
    });
    return true;
  }

  // The note on entry s..e, if its name, bonus or damage is read otherwise
  // than written. splitComma: the comma inside parentheses that ended the
  // entry prevStart..prevEnd before it, kNpos when there is none.
  void Entry(std::size_t s, std::size_t e, bool ranged, std::size_t splitComma,
             std::size_t prevStart, std::size_t prevEnd) {
    const detail::EntryMarks m = detail::FindEntryMarks(t_ + s, scan_);
    const std::size_t letter = static_cast<std::size_t>(m.letter - t_);
    const std::size_t q = static_cast<std::size_t>(m.sign - t_);
    const std::size_t r = static_cast<std::size_t>(m.paren - t_);
    const bool ownSign = q < e;
    const bool ownParen = r < e;

    if (splitComma != kNpos) {
      SplitAttackNote(s, e, q, ranged, splitComma, prevStart, prevEnd);
      return;
    }

    // A sign before the letter the name is read from is passed over: "+5 claw"
    // or a count written against its name, "2claws +5".
    const std::size_t upTo = std::min(letter, e);
    std::size_t passed = s;
    while (passed < upTo && !InClass(t_[passed], CharClass::Sign)) ++passed;
    if (passed < upTo) {
      PassedSignNote(s, e, q, passed);
      return;
    }

    if (!ownSign) {
      MissingPartNote(
          s, e, q,
          " has no + or - sign and none follows, so its bonus is 0 and each hit deals 1 damage.",
          [&] { return " has no + or - sign, so its bonus, " + Bonus(q) + ", is taken from "; },
          "Write the attack bonus with its sign before the damage, e.g. +5 (1d6)");
      return;
    }

    // A sign first met inside the parentheses is a damage bonus read as the
    // attack bonus; the damage is then looked for after it.
    if (text_.View().substr(s, q - s).find('(') != kNpos) {
      BonusInParenthesesNote(s, e, q, r);
      return;
    }

    if (!ownParen) {
      MissingPartNote(
          s, e, r,
          " has no \"(\" after its bonus, so it has no damage dice and each hit deals 1 damage.",
          [] { return std::string(" has no \"(\" after its bonus, so its damage is read from "); },
          "Write the damage in parentheses after the bonus, e.g. +5 (1d6)");
    }
  }

  // The bonus read at the sign q, as written in a note.
  std::string Bonus(std::size_t q) const { return Signed(scan_.AtoiAt(t_ + q)); }

  // Entry s..e, whose sign is at q, is the part after a comma inside the
  // parentheses of the entry prevStart..prevEnd.
  void SplitAttackNote(std::size_t s, std::size_t e, std::size_t q, bool ranged, std::size_t splitComma,
                       std::size_t prevStart, std::size_t prevEnd) {
    state_.notes.Offer(splitComma, [&] {
      std::string said = "The comma inside the parentheses of " +
                         text_.Quote(prevStart, text_.TrimEnd(prevStart, prevEnd)) +
                         " splits the attack, so " + text_.Quote(s, text_.TrimEnd(s, e)) +
                         " is read as an extra " + (ranged ? "ranged " : "") + "attack";
      if (q < e) {
        said += " with bonus " + Bonus(q);
      } else if (q < n_) {
        said += " whose bonus, " + Bonus(q) + ", is taken from " + Later(q);
      } else {
        said += " with bonus 0";
      }
      return Note{said + ".", OrConvert("Leave commas out of the parentheses")};
    });
  }

  // Entry s..e has a sign at `passed` before the letter its name is read
  // from; its bonus is read at q instead.
  void PassedSignNote(std::size_t s, std::size_t e, std::size_t q, std::size_t passed) {
    state_.notes.Offer(s, [&] {
      std::size_t digits = s;
      while (digits < e && IsDigit(t_[digits])) ++digits;
      const bool glued = digits > s && IsLetter(t_[digits]);
      const auto [a, b] = text_.Word(passed, 1);
      std::string said = Subject(s, e) + " has its sign " + text_.Quote(a, b) +
                         " before the letter its name is read from, so that sign is passed over";
      said += q < n_ ? " and the bonus, " + Bonus(q) + ", is taken from " +
                           text_.Quote(q, text_.FieldEnd(q))
                     : " and the bonus is 0";
      return Note{said + ".",
                  OrConvert(glued ? "Put a blank between the count and the name, e.g. "
                                    "2 claws +5 (1d4)"
                                  : "Write the bonus after the name, e.g. claw +5 (1d4)")};
    });
  }

  // Entry s..e first has a sign at q, inside its parentheses; its damage is
  // read at r.
  void BonusInParenthesesNote(std::size_t s, std::size_t e, std::size_t q, std::size_t r) {
    state_.notes.Offer(s, [&] {
      std::string said = Subject(s, e) + " has no sign before its \"(\", so its bonus, " +
                         Bonus(q) + ", is read inside the parentheses";
      said += r < n_ ? " and its damage from " + Later(r) : " and it has no damage dice";
      return Note{said + ".",
                  "Write the attack bonus with its sign before the parentheses, e.g. "
                  "bite +5 (1d6+2)"};
    });
  }

  // The note on entry s..e, whose own text lacks a part that the entry then
  // reads at from: noneFollows when from is the end of the text, else
  // takenFrom() and the later text.
  template <typename Words>
  void MissingPartNote(std::size_t s, std::size_t e, std::size_t from, const char* noneFollows,
                       Words takenFrom, const char* hint) {
    state_.notes.Offer(s, [&] {
      if (from >= n_) return Note{Subject(s, e) + noneFollows, hint};
      return Note{Subject(s, e) + takenFrom() + Later(from) + ".", hint};
    });
  }

  std::string Later(std::size_t from) const {
    return "the later text " + text_.Quote(from, text_.FieldEnd(from));
  }

  const QuotedText& text_;
  ReadingState& state_;
  const Scanner& scan_;
  const char* t_;
  std::size_t n_;
};

}  // namespace

void AttackListNotes(const QuotedText& text, ReadingState& state) {
  if (state.found[kAtk] == kNpos) return;
  const char* list = text.Data() + state.found[kAtk] + KeyOf(kAtk).Length();
  WithScannerFor(list, [&](const auto& scan) { AttackReader(text, state, scan).Run(); });
}

}  // namespace skarnet::notes
