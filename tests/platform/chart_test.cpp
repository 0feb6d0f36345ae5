// The chart control: each kind of series in its own colour, the same in the
// chart and in its legend whatever order the series come in, and points on
// the axes' ends drawn whole.

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDeadlineTimer>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <map>
#include <string>
#include <vector>

#include "platform/cchartctrl.h"
#include "platform/cdialog.h"
#include "tests/support/window_waits.h"

namespace {

constexpr int kChart = 1;

// The chart leaves a margin of 7 on every side of the 320 by 136 dialog below: 7 + 306 + 7 = 320
// and 7 + 122 + 7 = 136.
const ControlTemplate kControls[] = {
    {kChart, ControlKind::Chart, "", 7, 7, 306, 122, WS_VISIBLE | WS_BORDER},
};

const DialogTemplate kTemplate = {700, "Chart", 8, "MS Sans Serif", 0, 0, 320, 136,
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, kControls};

// Draw gives each series its name from here, and the colour test uses the names as keys and the
// size as the number of colours it must find. A kind without an entry makes at() throw.
const std::map<ChartSeries, const char*> kNames = {
    {ChartSeries::Line, "line"},
    {ChartSeries::DashedLine, "dashed"},
    {ChartSeries::PointsWithRanges, "points"},
    {ChartSeries::Marker, "marker"},
};

// What a series or legend marker is drawn in: its fill, or its outline when hollow.
QColor Colour(const QPen& pen, const QBrush& brush) {
  // A brush without a style still carries a colour, though nothing is painted with it, so the
  // style has to be asked first.
  return brush.style() == Qt::NoBrush ? pen.color() : brush.color();
}

// Expects a series derived from QXYSeries, as line and scatter series are. A line is painted with
// its pen alone, so its brush is not consulted.
QColor SeriesColour(QAbstractSeries* series) {
  auto* xy = qobject_cast<QXYSeries*>(series);
  return series->type() == QAbstractSeries::SeriesTypeLine ? xy->pen().color() : Colour(xy->pen(), xy->brush());
}

// Each test gets a new dialog. The chart and view pointers only borrow from it and are set in
// SetUp.
class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlg.Create();
    chart = dynamic_cast<CChartCtrl*>(dlg.GetDlgItem(kChart));
    // The cast gives null if the control is missing or of another class; stopping here keeps the
    // next line from using it, and the test body is then skipped.
    ASSERT_NE(chart, nullptr);
    view = qobject_cast<QChartView*>(chart->GetSafeWidget());
  }
  void TearDown() override { dlg.EndDialog(IDCANCEL); }

  void Draw(const std::vector<ChartSeries>& kinds, const std::vector<ChartPoint>& points) {
    chart->RemoveAllSeries();
    // 20 ticks from 1 to 20 make 19 steps of 1, and 6 ticks from 0 to 100 make 5 steps of 20. The
    // last test expects these intervals.
    chart->SetAxes("Level", 1, 20, 20, "Wins (%)", 0, 100, 6);
    for (ChartSeries kind : kinds) chart->AddSeries(kind, kNames.at(kind), points);
  }
  // Lays the chart out; its axes follow the plot area, which follows them,
  // over a few rounds of events: settled once a round leaves the plot area
  // as it was. Fails if it has not settled by the deadline.
  void Settle() {
    const QDeadlineTimer deadline(skarnet::test::kWindowDeadlineMs);
    QRectF before;
    // An empty plot area never counts as settled, because before the first layout it would equal
    // itself from one round to the next.
    do {
      before = view->chart()->plotArea();
      QCoreApplication::processEvents();
    } while ((before.isEmpty() || view->chart()->plotArea() != before) && !deadline.hasExpired());
    ASSERT_EQ(view->chart()->plotArea(), before) << "the chart's layout never settled";
  }

  CDialog dlg{kTemplate};
  CChartCtrl* chart = nullptr;
  QChartView* view = nullptr;
};

TEST_F(ChartTest, EachKindHasOneColourInChartAndLegend) {
  const std::vector<ChartPoint> points = {{1, 10, 5, 15}, {10, 50, 45, 55}, {20, 90, 85, 95}};
  const struct {
    const char* what;
    std::vector<ChartSeries> kinds;
  } orders[] = {
      {"in the dialog's order", {ChartSeries::DashedLine, ChartSeries::Line, ChartSeries::PointsWithRanges,
                                 ChartSeries::Marker}},
      {"reversed", {ChartSeries::Marker, ChartSeries::PointsWithRanges, ChartSeries::Line, ChartSeries::DashedLine}},
      {"points alone", {ChartSeries::PointsWithRanges}},
      {"points after the marker", {ChartSeries::Marker, ChartSeries::PointsWithRanges}},
  };
  // Holds the colour each name had when first seen, and is kept across all the orders so that
  // later charts are measured against earlier ones.
  std::map<std::string, QColor> first;
  for (const auto& o : orders) {
    SCOPED_TRACE(o.what);
    Draw(o.kinds, points);
    for (QAbstractSeries* s : view->chart()->series()) {
      const std::string name = s->name().toStdString();
      const QColor colour = SeriesColour(s);
      const QList<QLegendMarker*> markers = view->chart()->legend()->markers(s);
      ASSERT_EQ(markers.size(), 1);
      // A series without a name is the range drawn for the points. Its colour is looked up under
      // "points", so the points series must already have been met, or at() throws.
      if (name.empty()) {
        EXPECT_EQ(colour, first.at("points")) << "a range has its points' colour";
        EXPECT_FALSE(markers[0]->isVisible());
        continue;
      }
      SCOPED_TRACE(name);
      EXPECT_EQ(Colour(markers[0]->pen(), markers[0]->brush()), colour) << "the legend matches the chart";
      // emplace leaves an existing entry alone and returns it, so a name seen before is compared
      // with its first colour and a new one with itself.
      const auto [known, added] = first.emplace(name, colour);
      EXPECT_EQ(known->second, colour) << "the same colour as before";
    }
  }
  // Without all four names the comparison of pairs below would pass while leaving kinds out.
  ASSERT_EQ(first.size(), kNames.size());
  for (const auto& [name, colour] : first) {
    for (const auto& [other, otherColour] : first) {
      if (name != other) {
        EXPECT_NE(colour, otherColour) << name << " and " << other;
      }
    }
  }
}

TEST_F(ChartTest, PointsOnTheAxesEndsAreDrawnWhole) {
  // The corners where the axis ends set by Draw meet: levels 1 and 20, each at 0 and 100.
  const std::vector<ChartPoint> corners = {{1, 0, 0, 0}, {1, 100, 0, 0}, {20, 0, 0, 0}, {20, 100, 0, 0}};
  Draw({ChartSeries::PointsWithRanges, ChartSeries::Marker}, corners);
  Settle();
  QChart* qchart = view->chart();
  const QRectF plot = qchart->plotArea();
  // Every position below is measured against this area, so an empty one would make the checks
  // meaningless.
  ASSERT_FALSE(plot.isEmpty());
  for (QAbstractSeries* s : qchart->series()) {
    auto* dots = qobject_cast<QScatterSeries*>(s);
    if (dots == nullptr) continue;
    SCOPED_TRACE(s->name().toStdString());
    // Half the marker plus the full pen width covers the outline too: a marker of 8 with a pen of
    // 1 gives 5, so a square of 10 around the point must fit.
    const qreal half = dots->markerSize() / 2 + dots->pen().widthF();
    for (const QPointF& p : dots->points()) {
      const QPointF at = qchart->mapToPosition(p, s);
      EXPECT_TRUE(plot.contains(QRectF(at - QPointF(half, half), QSizeF(2 * half, 2 * half))))
          << p.x() << "," << p.y();
    }
  }
  // The ticks stay on the values the axes were given.
  auto* x = qobject_cast<QValueAxis*>(qchart->axes(Qt::Horizontal).front());
  auto* y = qobject_cast<QValueAxis*>(qchart->axes(Qt::Vertical).front());
  // Room for whole markers must not shift the scale: ticks are still counted from 1 and from 0,
  // not from wherever the visible range begins.
  EXPECT_EQ(x->tickAnchor(), 1);
  EXPECT_EQ(x->tickInterval(), 1);
  EXPECT_EQ(y->tickAnchor(), 0);
  EXPECT_EQ(y->tickInterval(), 20);
}

}  // namespace
