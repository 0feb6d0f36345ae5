#include "import/hit_point_reader.h"

#include <string>

namespace skarnet::import {
namespace {

// The reader keeps each dice number in a signed byte.
bool Fits(const FoundDice& d) {
  return d.count <= 127 && d.sides <= 127 && d.bonus >= -128 && d.bonus <= 127;
}

std::string DiceText(const FoundDice& d) {
  std::string s = std::to_string(d.count) + "d" + std::to_string(d.sides);
  if (d.bonus != 0) s += (d.bonus > 0 ? "+" : "") + std::to_string(d.bonus);
  return s;
}

// The dice inside the first parentheses of text: "37 (5d8+15)", "37 (5 HD; 5d8+15)".
std::optional<FoundDice> DiceInParentheses(std::string_view s) {
  const std::size_t open = s.find('(');
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = s.find(')', open);
  return FindDice(s.substr(0, close), open + 1);
}

// The N of "(N hp)" in text, if it is there.
std::optional<int> HitPointsInParentheses(std::string_view s) {
  for (std::size_t open = s.find('('); open != std::string_view::npos;
       open = s.find('(', open + 1)) {
    const auto n = NumberAt(s, SkipBlanks(s, open + 1));
    if (n && WordAt(s, SkipBlanks(s, n->end), "hp")) return n->value;
  }
  return std::nullopt;
}

// A bare count of hit dice, "HD 3" or "Hit Dice: 3 (13 hp)": a whole number
// of 1 or more that ends the value or is followed by a blank, a ';', a ','
// or a '('. "HD 1/2" and "HD 3.5" are not counts.
std::optional<FoundDice> DiceCount(std::string_view s) {
  const auto n = NumberAt(s, SkipBlanks(s, 0));
  if (!n || n->value < 1 || s[n->begin] == '-' || s[n->begin] == '+') return std::nullopt;
  if (n->end < s.size() && std::string_view(" \t;,(").find(s[n->end]) == std::string_view::npos) {
    return std::nullopt;
  }
  FoundDice d;
  d.count = n->value;
  d.sides = 8;
  d.begin = n->begin;
  d.end = n->end;
  return d;
}

// The hit points that dice of several sizes give on average, as the book
// figures a monster's: each die's mean, (sides + 1) / 2, times its count,
// plus every bonus, rounded down. Only the dice before any parenthesis count.
std::optional<int> AverageOfDice(std::string_view s) {
  s = s.substr(0, s.find('('));
  long long twice = 0;
  bool any = false;
  for (auto d = FindDice(s, 0); d; d = FindDice(s, d->end)) {
    if (d->count < 1 || d->sides < 1) return std::nullopt;
    twice += static_cast<long long>(d->count) * (d->sides + 1) + 2LL * d->bonus;
    any = true;
    if (twice > 2LL * 1000000) return std::nullopt;
  }
  if (!any || twice < 2) return std::nullopt;
  return static_cast<int>(twice / 2);
}

}  // namespace

HitPoints ReadHitPoints(const StatBlockFields& fields, ChangeList& changes) {
  HitPoints h;
  const auto& hd = fields[Field::kHitDice];
  const auto& hp = fields[Field::kHitPoints];
  if (hd) h.dice = DiceAt(hd->View(), 0);
  if (hd && !h.dice) {
    // Hand-written lines give the hit dice as a bare count; in this game
    // that count is of d8s.
    h.dice = DiceCount(hd->View());
    if (h.dice) {
      changes.Add(Change::Kind::kHitDiceCount, *hd, "HD " + DiceText(*h.dice),
                  "A bare count of hit dice is a count of d8s, so HD " + std::to_string(h.dice->count) +
                      " is written as " + DiceText(*h.dice) + ".");
    }
  }
  if (hp) {
    if (const auto n = NumberAt(hp->View(), 0)) h.hp = n->value;
  }
  if (hp && h.hp) {
    if (!h.dice) {
      h.dice = DiceInParentheses(hp->View());
      if (h.dice) {
        changes.Add(Change::Kind::kHitPoints, *hp, "HD " + DiceText(*h.dice),
                    "The hit dice in the parentheses after the hit points are written after "
                    "their own key, HD.");
      }
    }
  } else if (hd) {
    h.hp = HitPointsInParentheses(hd->View());
    if (h.hp) {
      changes.Add(Change::Kind::kHitPoints, *hd, "hp " + std::to_string(*h.hp),
                  "The hit points in the parentheses after the hit dice are written after "
                  "their own key, hp.");
    }
  }
  if (!h.dice) return h;
  const SourceText& from = hd ? *hd : *hp;
  const std::string stated =
      h.hp ? "The stated hit points, " + std::to_string(*h.hp) + ", are written instead."
           : "No hit points are stated, so none are written.";
  if (h.dice->compound) {
    const std::optional<int> average = h.hp ? std::nullopt : AverageOfDice(from.View());
    changes.Add(Change::Kind::kOutOfRange, from, "",
                "Hit dice of several sizes, such as a monster's own plus a class's, are more "
                "than one dice expression can hold, so HD is left out." +
                    (average ? std::string() : " " + stated));
    if (average) {
      h.hp = average;
      changes.Add(Change::Kind::kAverageHitPoints, from, "hp " + std::to_string(*average),
                  "No hit points are stated, so their average over the hit dice, " + std::to_string(*average) +
                      ", is written, as the book figures a monster's hit points.");
    }
    h.dice.reset();
  } else if (!Fits(*h.dice)) {
    changes.Add(Change::Kind::kOutOfRange, from, "",
                "The hit dice " + DiceText(*h.dice) +
                    " do not fit: the reader keeps each dice number in 8 bits, so they would wrap "
                    "and give wrong hit points. " +
                    stated);
    h.dice.reset();
  }
  return h;
}

}  // namespace skarnet::import
