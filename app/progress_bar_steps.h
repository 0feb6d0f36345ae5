#pragma once
// A search's or a curve's progress, shown on one of the window's progress
// bars: the SearchProgress seam over PBM_STEPIT.

#include "platform/cwnd.h"
#include "sim/search_progress.h"

class ProgressBarSteps : public skarnet::SearchProgress {
 public:
  explicit ProgressBarSteps(CWnd* bar) : bar_(bar) {}
  void Step() override { bar_->SendMessage(PBM_STEPIT); }

 private:
  CWnd* bar_;
};
