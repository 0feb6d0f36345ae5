#include "import/attack_groups.h"

#include <algorithm>
#include <string>

#include "import/attack_entry_reader.h"
#include "import/value_scanner.h"

namespace skarnet::import {
namespace {

using Routines = std::vector<AttackRoutine>;

Routines Read(const StatBlockFields& fields, Field field, AttackKind kind, ChangeList& changes) {
  if (!fields[field]) return {};
  return ReadAttackRoutines(*fields[field], kind, changes);
}

bool SaysNoKind(const Routines& routines) {
  for (const AttackRoutine& r : routines) {
    for (const AttackEntry& e : r.entries) {
      if (e.kind != std::nullopt) return false;
    }
  }
  return true;
}

// The kind the words of a routine's attacks give it, if any.
AttackKind KindOf(const AttackRoutine& r) {
  for (const AttackEntry& e : r.entries) {
    if (e.kind != std::nullopt) return e.kind;
  }
  return std::nullopt;
}

// An attack with no word of its own is of its routine's kind. A routine with
// none is melee when it comes first, as the reader takes it, or when no
// routine is melee; else ranged.
void SettleKinds(Routines& routines) {
  bool melee = std::any_of(routines.begin(), routines.end(),
                           [](const AttackRoutine& r) { return KindOf(r) == Reach::kMelee; });
  for (std::size_t i = 0; i < routines.size(); ++i) {
    AttackKind kind = KindOf(routines[i]);
    if (kind == std::nullopt) {
      kind = i == 0 || !melee ? Reach::kMelee : Reach::kRanged;
      melee = true;
    }
    for (AttackEntry& e : routines[i].entries) {
      if (e.kind == std::nullopt) e.kind = kind;
    }
  }
}

std::vector<AttackEntry> OfKind(const AttackRoutine& r, AttackKind kind) {
  std::vector<AttackEntry> out;
  for (const AttackEntry& e : r.entries) {
    if (e.kind == kind) out.push_back(e);
  }
  return out;
}

// The attacks of kind of the first routine in lists that has any; the other
// routines of that list with attacks of kind are alternatives left out.
std::vector<AttackEntry> FirstOfKind(const std::vector<const Routines*>& lists, AttackKind kind,
                                     ChangeList& changes) {
  for (const Routines* list : lists) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      std::vector<AttackEntry> chosen = OfKind((*list)[i], kind);
      if (chosen.empty()) continue;
      for (std::size_t k = i + 1; k < list->size(); ++k) {
        if (OfKind((*list)[k], kind).empty()) continue;
        const char* what = kind == Reach::kMelee ? "melee" : "ranged";
        changes.Add(Change::Kind::kAlternative, (*list)[k].source, "",
                    std::string("This alternative to the first ") + what +
                        " routine is left out: the one-line form holds one " + what +
                        " group, and the monster is taken to use the first routine given.");
      }
      return chosen;
    }
  }
  return {};
}

// Whether word stands in s as a word of its own, in any case.
bool NamesWord(std::string_view s, std::string_view word) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((i == 0 || !IsAsciiLetter(s[i - 1])) && WordAt(s, i, word)) return true;
  }
  return false;
}

// The text that shows the monster has attacks of kind: a piece of that kind
// that reads as no attack, its own "Melee" or "Ranged" line, or an attack
// list with the word melee or ranged in it. A full attack that gave no attack
// at all shows a melee routine too. Null when nothing shows one.
const SourceText* AttacksShown(const StatBlockFields& fields, const std::vector<const Routines*>& lists,
                               AttackKind kind, bool noneRead) {
  for (const AttackKind of : {kind, AttackKind()}) {
    if (of == std::nullopt && !(kind == Reach::kMelee && noneRead)) continue;
    for (const Routines* list : lists) {
      for (const AttackRoutine& r : *list) {
        for (const UnreadAttack& u : r.unread) {
          if (u.kind == of) return &u.text;
        }
      }
    }
  }
  const bool melee = kind == Reach::kMelee;
  if (const auto& line = fields[melee ? Field::kMeleeLine : Field::kRangedLine]) return &*line;
  for (const Field f : {Field::kFullAttack, Field::kAttack}) {
    const auto& list = fields[f];
    if (list && NamesWord(list->View(), melee ? "melee" : "ranged")) return &*list;
  }
  if (melee && noneRead && fields[Field::kFullAttack]) return &*fields[Field::kFullAttack];
  return nullptr;
}

// A routine the paste shows but no attack of which could be read is never
// dropped in silence.
void SayWhatWasLost(const StatBlockFields& fields, const std::vector<const Routines*>& lists,
                    const AttackGroups& groups, ChangeList& changes) {
  struct Lost {
    AttackKind kind;
    const std::vector<AttackEntry>& group;
    Change::Kind change;
    const char* why;
  };
  const Lost lost[] = {
      {Reach::kMelee, groups.melee, Change::Kind::kLostMelee,
       "This melee attack could not be read, and no other was found: the line has none of the "
       "monster's melee attacks. Write it as name +bonus (damage) to keep it."},
      {Reach::kRanged, groups.ranged, Change::Kind::kLostRanged,
       "This ranged attack could not be read, so the line has no ranged attacks and at range the "
       "monster never attacks. Write it as name +bonus (damage) after \", or \" to keep it."},
  };
  const bool noneRead = groups.melee.empty() && groups.ranged.empty();
  for (const Lost& l : lost) {
    if (!l.group.empty()) continue;
    if (const SourceText* shown = AttacksShown(fields, lists, l.kind, noneRead)) {
      changes.Add(l.change, *shown, "", l.why);
    }
  }
}

}  // namespace

AttackGroups ChooseAttackGroups(const StatBlockFields& fields, ChangeList& changes) {
  Routines full = Read(fields, Field::kFullAttack, std::nullopt, changes);
  // With a full attack, the single attack is read only for a ranged routine
  // the full attack may lack; what it says of its melee is of no interest.
  ChangeList unused({});
  Routines single = Read(fields, Field::kAttack, std::nullopt,
                         fields[Field::kFullAttack] ? unused : changes);
  Routines melee = Read(fields, Field::kMeleeLine, Reach::kMelee, changes);
  Routines ranged = Read(fields, Field::kRangedLine, Reach::kRanged, changes);
  if (fields[Field::kFullAttack] && fields[Field::kAttack] &&
      fields[Field::kFullAttack]->Text() != fields[Field::kAttack]->Text()) {
    changes.Add(Change::Kind::kFullAttack, *fields[Field::kAttack], "",
                "The full attack is written rather than this single attack: a monster in a "
                "fight of several rounds makes its full attack.");
  }
  Routines& primary = fields[Field::kFullAttack] ? full : single;

  AttackGroups groups;
  if (!primary.empty() && melee.empty() && ranged.empty() && SaysNoKind(primary)) {
    // Nothing says which attacks are melee: read as the reader reads ", or ".
    groups.melee = primary.front().entries;
    for (std::size_t i = 1; i < primary.size(); ++i) {
      const AttackRoutine& r = primary[i];
      groups.ranged.insert(groups.ranged.end(), r.entries.begin(), r.entries.end());
      if (!r.commaBefore) {
        changes.AddOnce(Change::Kind::kOrSeparator, r.source, ", or",
                        "\" or \" without its comma is written \", or \", which the reader "
                        "takes as the start of the ranged attacks.");
      }
    }
  } else {
    SettleKinds(full);
    SettleKinds(single);
    groups.melee = FirstOfKind({&primary, &single, &melee}, Reach::kMelee, changes);
    groups.ranged = FirstOfKind({&primary, &single, &ranged}, Reach::kRanged, changes);
  }
  SayWhatWasLost(fields, {&full, &single, &melee, &ranged}, groups, changes);
  if (groups.melee.empty() && !groups.ranged.empty()) {
    groups.melee = groups.ranged;
    changes.Add(Change::Kind::kOnlyRanged, groups.ranged.front().source, "",
                "The monster has only ranged attacks, but the one-line form's first group is "
                "always melee: its ranged routine is written there too, as the attacks it "
                "makes when a fighter stands next to it.");
  }
  return groups;
}

}  // namespace skarnet::import
