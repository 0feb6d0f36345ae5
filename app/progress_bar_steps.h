#pragma once
// A run's progress on the window's progress bar: the search's progress seam,
// each of whose steps ends a level's batch, and between the steps how far
// the batch under way has got, which the window's status timer reads from
// the core (Tick) so that the bar moves through a long batch. It never goes
// back, and never takes a step the core has not taken.

#include "fight/fight_form.h"
#include "platform/cwnd.h"

class ProgressBarSteps : public skarnet::SearchProgress {
 public:
  // The bar's positions for each of the core's steps.
  static constexpr int kPositions = 100;

  // The bar at 0 of steps. batch counts the combats the batch under way has
  // played, of perBatch; 0 for batches whose size the window does not know,
  // which the bar then leaves to the steps.
  ProgressBarSteps(CWnd* bar, int steps, const skarnet::BatchProgress& batch, long long perBatch);

  void Step() override;
  // Moves the bar within the step under way as far as its batch has got.
  void Tick();

 private:
  void MoveTo(int position);

  CWnd* bar_;
  int steps_;
  const skarnet::BatchProgress& batch_;
  long long perBatch_;
  int taken_ = 0;
  // What the batch had played at the last step: until the next batch begins
  // and starts its count over, the count still reads this.
  long long ended_ = -1;
};
