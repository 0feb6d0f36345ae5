#include "engine/text_scanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/creature.h"
#include "engine/entry_parsing.h"

namespace skarnet {
namespace {

void ExpectSameAttack(const Attack& a, const Attack& b) {
  EXPECT_TRUE(a == b) << "\"" << a.name << "\" +" << a.bonus << " x" << a.count << " vs \"" << b.name
                      << "\" +" << b.bonus << " x" << b.count;
}

// Reads an entry and a dice expression at every place of the text both ways.
void ExpectScannersAgree(const std::string& text) {
  SCOPED_TRACE(text);
  const IndexedScanner indexed(text.c_str());
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char* at = text.c_str() + i;
    Attack direct, fromIndex;
    detail::ParseAttack(direct, at, DirectScanner{});
    detail::ParseAttack(fromIndex, at, indexed);
    ExpectSameAttack(direct, fromIndex);
    Dice d1, d2;
    detail::ParseDice(d1, at, DirectScanner{});
    detail::ParseDice(d2, at, indexed);
    EXPECT_EQ(d1, d2) << "at " << i;
  }
}

TEST(TextScanner, IndexedAnswersAsDirect) {
  const char* cases[] = {
      "huge greatclub +8 (2d6+7), or large javelin +1 (1d8+5); SQ -",
      "bastard sword +33/+28/+23/+18 (1d10+14/17), or comp. longbow +26/+21 (1d8+8/19/x3)",
      "2 claws +5 (1d4+3), bite +0 (1d6+1)",
      "+1 longsword +12/+7 melee (1d8+4/19-20)",
      "bite +5 (1d6 plus poison, DC 14/x3), or spit +2 (1d4/X3/ 19/x)",
      "slam (1d6+2), bite +3 (1d4), d%+5, 1D4+1; Spd 20",
      "2claws+5(1d4+1)/x/x2/19,",
      "",
  };
  for (const char* c : cases) ExpectScannersAgree(c);

  // Texts made of the bytes the rules look at, from a fixed seed.
  std::mt19937 random(12345);
  const std::string alphabet = "dD+-()/x ,;0123456789ab%\t\xd7";
  for (int n = 0; n < 300; ++n) {
    std::string text(random() % 40, ' ');
    for (char& ch : text) ch = alphabet[random() % alphabet.size()];
    ExpectScannersAgree(text);
  }
}

TEST(TextScanner, LongLinesReadLikeShortOnes) {
  // The same attack list, short enough to be walked and padded past the limit
  // with entries after it, must read its first entries alike.
  const std::string head = "X: Atk 2 claws +5 (1d4+3), bite (1d6/19/x3), or spit -1 (1d4)";
  std::string tail;
  while (tail.size() < 3 * kDirectScanLimit) tail += ", or m +1 (1d4)";
  const Creature shortOne(head.c_str());
  const Creature longOne((head + tail).c_str());
  ASSERT_GE(longOne.ranged.size(), shortOne.ranged.size());
  for (std::size_t i = 0; i < shortOne.melee.size(); ++i) ExpectSameAttack(shortOne.melee[i], longOne.melee[i]);
  ExpectSameAttack(shortOne.ranged[0], longOne.ranged[0]);
}

TEST(TextScanner, ManyEntriesWithoutSignsStayBounded) {
  // Every entry of "a, a, a, ..." reads its name to the end of the line; names
  // keep their first bytes only.
  std::string text = "Swarm: hp 5; Atk ";
  for (int i = 0; i < 50'000; ++i) text += "a, ";
  const Creature c(text.c_str());
  ASSERT_EQ(c.melee.size(), 50'000u);
  EXPECT_EQ(c.melee[0].name.size(), Attack::kMaxNameBytes);
  EXPECT_EQ(c.melee.back().name, "a,");
  EXPECT_EQ(c.AttackCount(Reach::kMelee), 50'000);
}

}  // namespace
}  // namespace skarnet
