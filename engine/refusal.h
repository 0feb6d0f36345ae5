#pragma once
// Why a piece of work is refused, or nothing when it can be done: the one
// shape of a refusal in every layer, from a stat block's conversion to the
// exact odds, a search too big for memory and an encounter file that cannot
// be read. A refusal is a value the caller looks at, never an exception.

#include <string>
#include <utility>

namespace skarnet {

class Refusal {
 public:
  // Nothing refused.
  Refusal() = default;
  // Refused for that reason; an empty reason refuses nothing.
  explicit Refusal(std::string reason) : reason_(std::move(reason)) {}

  bool Refused() const { return !reason_.empty(); }
  // The reason, empty when nothing is refused.
  const std::string& Reason() const { return reason_; }

  bool operator==(const Refusal&) const = default;

 private:
  std::string reason_;
};

}  // namespace skarnet
