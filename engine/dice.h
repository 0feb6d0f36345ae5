#pragma once
// A dice expression such as 4d8+8, d%, 1d10+2 or a plain 5: count, sides and
// bonus, each a signed 8-bit number. Parsed numbers keep only their low 8 bits
// (a bonus of +250 is stored as -6, sides of 200 as -56), because stored stat
// blocks depend on that wrap. Rolled damage style (Roll) or hit-point style
// (RollHitPoints). A value type that owns nothing.

#include <cstdint>
#include <string>

namespace skarnet {

struct Dice {
  std::int8_t count = 0;
  std::int8_t sides = 0;
  std::int8_t bonus = 0;

  Dice() = default;
  Dice(int count, int sides, int bonus);

  // Reads the expression at text, which is the rest of a whole line rather than
  // a cut-out field: the die letter is looked for over all of it, so in
  // "HD 5; Spd 30" the d of Spd makes 5d30.
  void Parse(const char* text);

  // count dice plus bonus; may be 0 or negative (callers clamp).
  int Roll() const;

  // Each die plus its share bonus/count (remainder dropped) counts at least 1;
  // with a count of 0 or less, the bonus alone and no draw.
  int RollHitPoints() const;

  // The bonus each hit die carries in RollHitPoints: bonus / count, truncated.
  int HitPointShare() const { return count > 0 ? bonus / count : 0; }

  // Whether RollHitPoints gives more than 0 whatever the draws, so that the
  // dice replace the written hit points.
  bool GivesHitPoints() const { return count > 0 || bonus > 0; }

  // How many draws one Roll makes.
  int DrawsPerRoll() const { return count > 0 && sides != 0 ? count : 0; }

  // The stored value of a parsed number: its low 8 bits, two's complement.
  static std::int8_t Wrap(int value);

  friend bool operator==(const Dice&, const Dice&) = default;
};

// "4d8+8", "1d8", "1d6-1"; an expression with no dice is its bonus alone: "5".
std::string FormatDice(const Dice& d);

}  // namespace skarnet
