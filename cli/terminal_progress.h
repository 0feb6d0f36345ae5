#pragma once
// A progress bar drawn on one line of a terminal (standard error), redrawn in
// place at every step and erased when done. Draws nothing when the stream is
// not a terminal, so pipes and files get only the answer.

#include <iosfwd>
#include <string>

#include "search_progress.h"

namespace skarnet::cli {

class TerminalProgress : public SearchProgress {
 public:
  TerminalProgress(std::ostream& out, bool enabled, std::string label, int full);
  ~TerminalProgress() override;

  void Step() override;

 private:
  void Draw();

  std::ostream& out_;
  bool enabled_;
  std::string label_;
  int full_;
  int position_ = 0;
};

}  // namespace skarnet::cli
