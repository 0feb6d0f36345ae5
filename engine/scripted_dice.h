#pragma once
// A test seam: while a ScriptedDice is alive, every draw of the generator
// comes from its list instead. The list holds die faces, 1-based: a face f
// makes the draw f - 1, so RollDie(n) shows f for any n >= f and SumDice adds
// f per die. Draws past the end of the list show 1 and mark the script overrun,
// so a test can assert both "these exact rolls" and "no further draw".
// One script at a time; it is not for production code.

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace skarnet {

class ScriptedDice {
 public:
  explicit ScriptedDice(std::initializer_list<int> faces);
  ~ScriptedDice();
  ScriptedDice(const ScriptedDice&) = delete;
  ScriptedDice& operator=(const ScriptedDice&) = delete;

  // Appends more faces to the end of the script.
  void Add(std::initializer_list<int> faces);

  int Next();
  std::size_t Used() const { return next_; }
  std::size_t Remaining() const { return faces_.size() - next_; }
  bool Overrun() const { return overrun_; }
  // Exactly n faces were drawn, and no draw went past the script's end.
  bool UsedExactly(std::size_t n) const { return next_ == n && !overrun_; }

 private:
  std::vector<int> faces_;
  std::size_t next_ = 0;
  bool overrun_ = false;
  ScriptedDice* previous_;
};

}  // namespace skarnet
