// The progress bar: the core's steps, one as each level's batch ends, and
// between them how far the batch under way has got, read by the status timer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>

#include <functional>
#include <string>
#include <vector>

#include "app/progress_bar_steps.h"
#include "app/resource.h"
#include "app/skarnet_dlg.h"
#include "tests/app/open_dialog_test.h"
#include "tests/app/scripted_measurement.h"

namespace {

constexpr int kUnit = ProgressBarSteps::kPositions;

TEST(ProgressBar, StepsWithinEachBatchAndNeverBack) {
  QProgressBar widget;
  CWnd bar(&widget);
  skarnet::BatchProgress batch;
  ProgressBarSteps steps(&bar, 5, batch, 2000);
  // Each row acts on the batch's count or the steps, then reads the bar.
  const struct {
    const char* what;
    std::function<void()> act;
    int position;
  } cases[] = {
      {"the first batch begun", [&] { steps.Tick(); }, 0},
      {"a quarter of it", [&] { batch.Add(500); steps.Tick(); }, 24},
      {"all of it, short of the step", [&] { batch.Add(1500); steps.Tick(); }, 99},
      {"the core's step", [&] { steps.Step(); }, kUnit},
      {"the next batch not begun: its count still the last one's", [&] { steps.Tick(); }, kUnit},
      {"the next batch begun", [&] { batch.Reset(); steps.Tick(); }, kUnit},
      {"half of it", [&] { batch.Add(1000); steps.Tick(); }, kUnit + 49},
      {"more than a batch counted", [&] { batch.Add(5000); steps.Tick(); }, kUnit + 99},
      {"a count that went back", [&] { batch.Reset(); batch.Add(10); steps.Tick(); }, kUnit + 99},
      {"every step taken", [&] { for (int i = 0; i < 6; ++i) steps.Step(); }, 5 * kUnit},
      {"a batch past the last step", [&] { batch.Reset(); batch.Add(1000); steps.Tick(); }, 5 * kUnit},
  };
  EXPECT_EQ(widget.maximum(), 5 * kUnit);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(widget.value(), c.position);
  }
}

TEST(ProgressBar, BatchesOfUnknownSizeLeaveTheBarToTheSteps) {
  QProgressBar widget;
  CWnd bar(&widget);
  skarnet::BatchProgress batch;
  ProgressBarSteps steps(&bar, 1, batch, 0);
  batch.Add(1000);
  steps.Tick();
  EXPECT_EQ(widget.value(), 0);
  steps.Step();
  EXPECT_EQ(widget.value(), kUnit);
}

// The window during a search: level 10's batch, the third, plays its 2,000
// combats in quarters, and after each the status timer runs.
class ProgressTest : public OpenDialogTest<CSkarnetDlg> {
 protected:
  void SetUp() override {
    OpenDialogTest::SetUp();
    dlg.FightCore().Core().SetMeasurer([this](const skarnet::MatchRequest& request, int level) {
      if (level == 10) {
        for (int quarter = 0; quarter <= 4; ++quarter) {
          if (quarter > 0) request.progress->Add(request.combatsPerLevel / 4);
          QMetaObject::invokeMethod(qApp, [this] { TickAndRead(); }, Qt::BlockingQueuedConnection);
        }
      }
      return ScriptedMeasurement(request, level, level < 7 ? 30 : 60);
    });
  }
  void TickAndRead() {
    dlg.OnTimer(CSkarnetDlg::kStatusTimer);
    positions.push_back(static_cast<int>(dlg.GetDlgItem(IDC_PROGRESS)->SendMessage(PBM_GETPOS)));
  }
  std::vector<int> positions;
};

TEST_F(ProgressTest, TheBarMovesThroughALevelsBatch) {
  dlg.OnFight();
  EXPECT_EQ(positions, (std::vector<int>{2 * kUnit, 2 * kUnit + 24, 2 * kUnit + 49, 2 * kUnit + 74, 2 * kUnit + 99}));
  EXPECT_FALSE(dlg.GetDlgItem(IDC_PROGRESS)->IsWindowVisible());
}

}  // namespace
