/*
 * Maps finished steps and the running batch's count onto one bar position that only rises.
 */
#include "app/progress_bar_steps.h"

#include <algorithm>

ProgressBarSteps::ProgressBarSteps(CWnd* bar, int steps, const skarnet::BatchProgress& batch, long long perBatch)
    : bar_(bar), steps_(steps), batch_(batch), perBatch_(perBatch) {
  bar_->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, steps * kPositions));
  bar_->SendMessage(PBM_SETSTEP, kPositions);
  bar_->SendMessage(PBM_SETPOS, 0);
}

void ProgressBarSteps::Step() {
  taken_ = std::min(taken_ + 1, steps_);
  ended_ = batch_.Done();
  MoveTo(taken_ * kPositions);
}

void ProgressBarSteps::Tick() {
  if (taken_ >= steps_ || perBatch_ <= 0) return;
  const long long done = batch_.Done();
  if (done == ended_) return;
  // The count has left the finished batch's total, so a new batch is running; -1 matches no count,
  // so later ticks pass.
  ended_ = -1;
  // Short of the next step by one position at the most: that step is the core's.
  const long long share = std::min(done, perBatch_) * (kPositions - 1) / perBatch_;
  // With two steps taken and 250 of 1000 played: 250 * 99 / 1000 = 24, so position 224.
  MoveTo(taken_ * kPositions + static_cast<int>(share));
}

void ProgressBarSteps::MoveTo(int position) {
  if (position > bar_->SendMessage(PBM_GETPOS)) bar_->SendMessage(PBM_SETPOS, static_cast<WPARAM>(position));
}
