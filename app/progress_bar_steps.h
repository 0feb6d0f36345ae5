#pragma once
// A search's or a curve's progress, shown on one of the window's progress
// bars: the search's progress seam over PBM_STEPIT.

#include "fight/fight_form.h"
#include "platform/cwnd.h"

class ProgressBarSteps : public skarnet::SearchProgress {
 public:
  explicit ProgressBarSteps(CWnd* bar) : bar_(bar) {}
  void Step() override { bar_->SendMessage(PBM_STEPIT); }

 private:
  CWnd* bar_;
};
