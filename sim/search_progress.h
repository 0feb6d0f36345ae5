#pragma once
// The narrow seam through which the even-match search reports progress: the
// window's progress bar, the terminal's bar and the tests' recorder implement
// it. The search counts its own steps (at most kProgressFull), so a bar is
// only told to step, never asked where it stands.

namespace skarnet {

constexpr int kProgressFull = 5;

class SearchProgress {
 public:
  virtual ~SearchProgress() = default;
  virtual void Step() = 0;
};

// Counts steps and shows nothing.
class SilentProgress : public SearchProgress {
 public:
  void Step() override { ++position; }
  int position = 0;
};

}  // namespace skarnet
