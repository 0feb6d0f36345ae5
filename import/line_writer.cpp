/*
 * Builds the line in one pass: the name and its ':' first, then the fields in a fixed order. Each
 * step appends through Write, or records a change when it has no value to give. Write alone adds
 * keys, to the text and to the list of written keys together, so the two stay in step. The steps
 * for hit points and attacks also leave a flag behind, which Build reads at the end to judge
 * whether the line is usable.
 */
#include "import/line_writer.h"

#include <optional>

#include "import/alignment_words.h"
#include "import/attack_groups.h"
#include "import/attack_list_writer.h"
#include "import/field_reader.h"
#include "import/hit_point_reader.h"
#include "import/key_breaks.h"
#include "import/value_scanner.h"

namespace skarnet::import {
namespace {

// What AC 0 means to a fight, said whichever way the armour class was lost.
constexpr const char* kEveryAttackHits = " Every attack but a natural 1 hits it.";

// Zero gets no plus: 2 gives "+2", 0 gives "0" and -1 gives "-1".
std::string Signed(int v) { return (v > 0 ? "+" : "") + std::to_string(v); }

// name without the quote marks and blanks that open it: a pasted line that
// opens so is read as a reply's quote, so the line would not read again as
// it was written.
std::string WithoutQuoteMarks(const std::string& name) {
  const std::size_t start = name.find_first_not_of("> ");
  return start == std::string::npos ? std::string() : name.substr(start);
}

// The name as the reader takes it: everything before the first ':', so no
// colon, and no key word that the reader would find inside it first.
std::string Name(const StatBlockFields& fields, ChangeList& changes) {
  if (!fields.name) return "";
  std::string name;
  bool unknown = false;  // a character the text cleaner could only write as '?'
  for (const char c : fields.name->Text()) {
    unknown = unknown || c == '?';
    // A colon, tab or newline becomes a blank instead of vanishing, so the words on its two sides
    // do not run together.
    if (c != '?') name += c == ':' || c == '\t' || c == '\n' ? ' ' : c;
  }
  if (unknown) {
    changes.Add(Change::Kind::kName, *fields.name, "",
                "Characters with no plain ASCII form are left out of the name.");
  }
  const bool colon = fields.name->View().find(':') != std::string_view::npos;
  bool keyWord = false;
  // Both passes report through the same flag, so a single change covers whatever either of them
  // drops.
  const std::string clean = WithoutKeyWords(WithoutAttackLineNames(name, &keyWord), &keyWord);
  if (colon || keyWord) {
    changes.Add(Change::Kind::kName, *fields.name, clean,
                "Colons and key words are left out of the name: the reader ends the name at the "
                "first colon, and would find a key inside the name before the one written for "
                "it.");
  }
  // Quote marks go last because dropping a word can bring one to the front: "Melee > Ogre" becomes
  // "> Ogre", and only then "Ogre".
  return WithoutQuoteMarks(clean);
}

class LineBuilder {
 public:
  LineBuilder(const StatBlockFields& fields, ChangeList& changes) : f_(fields), changes_(changes) {}

  // Meant to run once per builder: a second run would start the line anew but keep the first run's
  // keys in written.
  WrittenLine Build() {
    out_.line = Name(f_, changes_) + ":";
    Put(AttrKeyTable[CR], ChallengeRating(), "challenge rating",
        f_[Field::kChallengeRating].has_value());
    const auto& al = f_[Field::kAlignment];
    Put(AttrKeyTable[AL], al ? AlignmentCode(al->View()) : std::nullopt, "alignment",
        al.has_value());
    const auto init = StartNumber(Field::kInitiative);
    Put(AttrKeyTable[INIT], init ? std::optional(Signed(*init)) : std::nullopt, "initiative",
        f_[Field::kInitiative].has_value());
    const bool ac = ArmorClass();
    HitPointsFields();
    Speed();
    Attacks();
    // A challenge rating, alignment, initiative or speed alone does not make a line usable. The
    // two flags are set by the calls above, so this must stay after them.
    out_.usable = ac || hitPoints_ || attacks_;
    return out_;
  }

 private:
  // Takes a number only where the value starts, so "17, touch 8" gives 17. A missing field and one
  // that opens with something else both give nullopt; callers look at the field itself to tell
  // them apart.
  std::optional<int> StartNumber(Field field) const {
    const auto& v = f_[field];
    if (!v) return std::nullopt;
    const auto n = NumberAt(v->View(), 0);
    return n ? std::optional(n->value) : std::nullopt;
  }

  // Returns text, not a number, so that a fraction survives: for "1/2 (small)" the first number
  // ends at the '/', a digit follows, and end moves past the 2 to give "1/2". A signed value is
  // refused.
  std::optional<std::string> ChallengeRating() const {
    const auto& v = f_[Field::kChallengeRating];
    if (!v) return std::nullopt;
    const std::string_view s = v->View();
    const auto n = NumberAt(s, 0);
    if (!n || s[0] == '+' || s[0] == '-') return std::nullopt;
    std::size_t end = n->end;
    if (end + 1 < s.size() && s[end] == '/' && IsAsciiDigit(s[end + 1])) {
      end = NumberAt(s, end + 1)->end;
    }
    return std::string(s.substr(0, end));
  }

  // " KEY value" with its separator, or a change saying the field is left out.
  void Put(const AttrKey& key, const std::optional<std::string>& value, const char* what, bool seen,
           const char* consequence = "") {
    if (value) {
      Write(key, *value);
      return;
    }
    // seen changes only the wording: "No speed the reader can use was found" when the paste had
    // the field, "No speed was found" when it did not.
    changes_.Add(Change::Kind::kNotFound, SourceSpan{}, "",
                 std::string("No ") + what +
                     (seen ? " the reader can use was found" : " was found") + ", so " + Word(key) +
                     " is left out." + consequence);
  }

  // An armour class left out makes every attack but a natural 1 hit, so one
  // the paste shows but that cannot be read points at what it shows.
  bool ArmorClass() {
    const auto& v = f_[Field::kArmorClass];
    const auto ac = StartNumber(Field::kArmorClass);
    if (ac) {
      Write(AttrKeyTable[AC], std::to_string(*ac));
    } else if (v) {
      // This kind, unlike kNotFound, carries the paste's own text, and PointNotesAtLostAttacks
      // searches for it to explain the missing AC.
      changes_.Add(Change::Kind::kLostArmorClass, *v, "",
                   std::string("The paste's armour class could not be read as a number, so AC is "
                               "left out.") +
                       kEveryAttackHits);
    } else {
      Put(AttrKeyTable[AC], std::nullopt, "armour class", v.has_value(), kEveryAttackHits);
    }
    return ac.has_value();
  }

  // Drops one byte at each end, turning " AC " into "AC" for messages; the key must therefore have
  // its blank on both sides.
  static std::string Word(const AttrKey& key) {
    const std::string_view k(key.key);
    return std::string(k.substr(1, k.size() - 2));
  }

  // The first key follows the name's colon directly and later ones get a ';' before them: "Ogre:"
  // grows to "Ogre: CR 3", then "Ogre: CR 3; AL CE". The key's address is kept, so the key must
  // outlive the result.
  void Write(const AttrKey& key, const std::string& value) {
    out_.line += (out_.written.empty() ? "" : ";") + std::string(key.key) + value;
    out_.written.push_back(&key);
  }

  void HitPointsFields() {
    const HitPoints h = ReadHitPoints(f_, changes_);
    if (h.dice) {
      std::string dice = std::to_string(h.dice->count) + "d" + std::to_string(h.dice->sides);
      // A zero bonus is left off: 4d8 with bonus 11 gives "4d8+11", with bonus 0 just "4d8".
      if (h.dice->bonus != 0) dice += Signed(h.dice->bonus);
      Write(kHitDiceKey, dice);
    }
    if (h.hp) Write(AttrKeyTable[HP], std::to_string(*h.hp));
    hitPoints_ = h.dice || h.hp;
    // Either dice or hit points is enough; the loss is reported here only when both are absent.
    if (!hitPoints_) {
      changes_.Add(Change::Kind::kNotFound, SourceSpan{}, "",
                   "No hit dice or hit points the reader can use were found, so HD and hp are "
                   "left out. The monster has no hit points and is dead from the start.");
    }
  }

  void Speed() {
    const auto& v = f_[Field::kSpeed];
    const auto n = v ? FindNumber(v->View()) : std::nullopt;
    if (!n) {
      Put(AttrKeyTable[SPD], std::nullopt, "speed", v.has_value());
      return;
    }
    const std::string number = std::to_string(n->value);
    Write(AttrKeyTable[SPD], number);
    // Compares the whole value, so "30 ft." is reported as shortened to 30 while a bare "30"
    // passes without a change.
    if (v->Text() != number) {
      changes_.Add(Change::Kind::kSpeed, *v, "Spd " + number,
                   "Only the first speed's number is kept: the reader takes a number after Spd, "
                   "with no unit and no second speed.");
    }
  }

  void Attacks() {
    const std::string list = WriteAttackList(ChooseAttackGroups(f_, changes_), changes_);
    // An empty list is the sign that no attack could be written.
    attacks_ = !list.empty();
    if (attacks_) {
      Write(kAttackKey, list);
      return;
    }
    changes_.Add(Change::Kind::kNotFound, SourceSpan{}, "",
                 "No attack the reader can use was found, so Atk is left out. The monster "
                 "never attacks.");
  }

  const StatBlockFields& f_;
  ChangeList& changes_;
  WrittenLine out_;
  bool hitPoints_ = false;
  bool attacks_ = false;
};

}  // namespace

WrittenLine WriteLine(const StatBlockFields& fields, ChangeList& changes) {
  return LineBuilder(fields, changes).Build();
}

}  // namespace skarnet::import
