/*
 * Words the findings about a fight as one line of text. The helpers return an empty string when
 * they have nothing to say, and NoticeText leaves empty parts out, so a caller can fill its facts
 * without checking them first. Monster names and quoted paste text go through PrintableText before
 * they are joined in.
 */
#include "fight/notice_line.h"

#include "engine/creature.h"
#include "engine/notes/note_text.h"

namespace skarnet {

namespace {

// A part as a sentence of its own: its first letter raised and a full stop at its end.
std::string Sentence(std::string part) {
  part = Capitalized(std::move(part));
  // A part that brings its own full stop keeps just that one; one ending in a bracket still gets a
  // stop after it.
  if (!part.empty() && part.back() != '.') part += '.';
  return part;
}

// "The paste's armour class "see text" could not be read, so ...".
std::string LostText(const LostPiece& piece) {
  struct Words {
    const char* what;
    const char* so;
  };
  // In the order of LostPiece::What.
  static constexpr Words kWords[] = {
      {"armour class", "every attack but a natural 1 hits the monster"},
      {"attack", "the monster has no melee attacks"},
      {"ranged attack", "the monster has no ranged attacks"},
  };
  // The enum value is the row number, so a change to the order of LostPiece::What must be made in
  // kWords too.
  const Words& w = kWords[static_cast<int>(piece.what)];
  const std::string quote = piece.read.empty() ? "" : " \"" + PrintableText(piece.read) + "\"";
  return std::string("The paste's ") + w.what + quote + " could not be read, so " + w.so;
}

}  // namespace

std::string Capitalized(std::string text) {
  // Changes ASCII a to z alone; a digit or the first byte of a longer UTF-8 character stays as it
  // is.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string WhyUnderOne(const Creature& monster, int monsterCount, Reach reach) {
  // Comes first because without monsters nothing read from the stat block matters.
  if (monsterCount <= 0) return "with no monsters, every combat is won";
  // Hit dice with no count and no bonus leave the stated hit points standing.
  const bool hitDice = monster.hitDice.count > 0 || monster.hitDice.bonus > 0;
  // Stated hit points of 0 are no reason while the hit dice have a count or bonus above 0.
  if (!hitDice && monster.attr[HP] <= 0) {
    return "the monster has no hit points as read, so it is down before it acts";
  }
  // Counts attacks of the chosen reach, so a monster with melee attacks alone gets this reason in
  // a ranged fight.
  if (monster.AttackCount(reach) == 0) {
    return std::string("the monster has no ") + ReachName(reach) +
           " attacks as read, so it cannot hurt the fighter";
  }
  return {};
}

std::string CloseCallNotice(const CloseCall& call, long long combatsPerLevel) {
  if (!call.tooClose) return {};
  std::string text = "Too close to call at " + GroupedCount(combatsPerLevel) + " combats per level";
  // A count of 0 or less means that no number of combats can be offered, which the last return
  // says instead.
  if (call.combatsToSettle > 0) {
    return text + ": " + GroupedCount(CombatCountFor(call.combatsToSettle)) + " in # Combats would settle it";
  }
  return text + ", and more combats will not settle it";
}

std::string GroupLine(int count, const std::string& monsterName) {
  // The escapes are the UTF-8 bytes of the multiplication sign; the space after them also ends the
  // hex escape.
  return std::to_string(count) + " \xC3\x97 " + (monsterName.empty() ? std::string("(no name)") : PrintableText(monsterName));
}

std::string GroupLine(const MonsterGroup& group) {
  return GroupLine(group.count, Creature(group.statBlock.c_str()).name);
}

std::string GroupLabel(std::size_t index, const std::string& monsterName) {
  return "group " + std::to_string(index + 1) + (monsterName.empty() ? "" : " (" + PrintableText(monsterName) + ")");
}

std::string EncounterNotice(const std::vector<MonsterGroup>& groups) {
  if (groups.empty()) return {};
  std::string text = "Fighting the group: ";
  for (std::size_t i = 0; i < groups.size(); ++i) text += (i > 0 ? ", " : "") + GroupLine(groups[i]);
  return text;
}

std::string NoticeText(const NoticeFacts& facts) {
  std::vector<std::string> parts;
  if (!facts.status.empty()) parts.push_back(facts.status);
  if (!facts.encounter.empty()) parts.push_back(facts.encounter);
  if (facts.unreadable.Refused()) parts.push_back("No monster to fight: " + facts.unreadable.Reason());
  if (facts.refusal.Refused()) parts.push_back("Not converted: " + PrintableText(facts.refusal.Reason()));
  // Without changes the conversion goes unmentioned, even if a layout is given; the lost pieces
  // below are reported either way.
  if (facts.changes > 0) {
    parts.push_back("Converted from the " + facts.layout + " layout with " + GroupedCount(static_cast<long long>(facts.changes)) +
                    (facts.changes == 1 ? " change" : " changes") + " (Undo brings back the paste)");
  }
  for (const LostPiece& piece : facts.lost) parts.push_back(LostText(piece));
  if (!facts.notes.empty()) {
    const std::size_t n = facts.notes.size();
    // The count covers all the notes but the first alone is quoted: three notes give "3 reading
    // notes: " and the text of the first.
    parts.push_back(GroupedCount(static_cast<long long>(n)) + (n == 1 ? " reading note: " : " reading notes: ") +
                    PrintableText(facts.notes.front().text));
  }
  if (!facts.why.empty()) parts.push_back("Under 1 because " + facts.why);
  if (!facts.closeCall.empty()) parts.push_back(facts.closeCall);
  if (!facts.exact.empty()) parts.push_back(facts.exact);
  if (!facts.odds.empty()) parts.push_back(facts.odds);
  if (!facts.encounterLevel.empty()) parts.push_back(facts.encounterLevel);
  std::string text;
  // The space goes in front of each part but the first, so the line neither starts nor ends with
  // one.
  for (const std::string& part : parts) text += (text.empty() ? "" : " ") + Sentence(part);
  return text;
}

}  // namespace skarnet
