#pragma once
// A search's or a curve's progress, shown on one of the window's progress
// bars: the SearchProgress seam over PBM_STEPIT and PBM_GETPOS.

#include "cwnd.h"
#include "search_progress.h"

class ProgressBarSteps : public skarnet::SearchProgress {
 public:
  explicit ProgressBarSteps(CWnd* bar) : bar_(bar) {}
  void Step() override { bar_->SendMessage(PBM_STEPIT); }
  int Position() const override { return static_cast<int>(bar_->SendMessage(PBM_GETPOS)); }

 private:
  CWnd* bar_;
};
