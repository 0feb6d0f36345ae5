#include "platform/cchartctrl.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPalette>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

// How far past the axes' ends a point may reach and still be drawn whole:
// half the largest marker and its pen.
constexpr double kEdgePixels = 9.0;
constexpr double kMarkerSize = 14.0;
constexpr double kPointSize = 7.0;

QChartView* ViewOf(QWidget* widget) { return qobject_cast<QChartView*>(widget); }

QValueAxis* Axis(QChart* chart, Qt::Orientation orientation) {
  const QList<QAbstractAxis*> axes = chart->axes(orientation);
  return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.front());
}

// Widens an axis past the values it was given by kEdgePixels at each end,
// for a plot area that long; its ticks stay on the values given.
void PadAxis(QValueAxis* axis, double pixels) {
  const double low = axis->property("skarnetLow").toDouble();
  const double high = axis->property("skarnetHigh").toDouble();
  // Before the first layout there is no plot area: a guess, put right once laid out.
  const double inner = pixels > 4 * kEdgePixels ? pixels - 2 * kEdgePixels : 20 * kEdgePixels;
  const double pad = (high - low) * kEdgePixels / inner;
  axis->setRange(low - pad, high + pad);
}

void PadAxes(QChart* chart) {
  const QRectF plot = chart->plotArea();
  if (QValueAxis* x = Axis(chart, Qt::Horizontal)) PadAxis(x, plot.width());
  if (QValueAxis* y = Axis(chart, Qt::Vertical)) PadAxis(y, plot.height());
}

// The chart in the colours of the window around it, light or dark: its
// background that of the boxes, its words and axes the text's, its grid a
// faint shade of the text. The series keep their own colours, which read on
// either.
void FollowPalette(QChart* chart, const QPalette& palette) {
  const QColor text = palette.color(QPalette::Text);
  QColor line = text;
  line.setAlpha(110);
  QColor grid = text;
  grid.setAlpha(35);
  chart->setBackgroundBrush(palette.base());
  chart->setBackgroundPen(Qt::NoPen);
  chart->legend()->setLabelColor(text);
  for (QAbstractAxis* axis : chart->axes()) {
    axis->setLabelsColor(text);
    axis->setTitleBrush(text);
    axis->setLinePenColor(line);
    axis->setGridLineColor(grid);
  }
}

// Puts the chart in its view's colours again whenever the palette changes,
// as when the desktop turns dark while the window is open.
class PaletteFollower : public QObject {
 public:
  explicit PaletteFollower(QChartView* view) : QObject(view), view_(view) { view->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_ && event->type() == QEvent::PaletteChange) FollowPalette(view_->chart(), view_->palette());
    return false;
  }

 private:
  QChartView* view_;
};

QChart* ChartOf(QWidget* widget) {
  QChartView* view = ViewOf(widget);
  if (view == nullptr) return nullptr;
  if (view->chart()->axes().isEmpty()) {
    // Built on first use: a chart view starts with an empty chart of its own.
    QChart* chart = view->chart();
    // The control's own border frames the chart: no second frame inside it.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(view->font());
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    auto* x = new QValueAxis(chart);
    auto* y = new QValueAxis(chart);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // The plot area is known once the chart is laid out, and changes with it.
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart] { PadAxes(chart); });
    FollowPalette(chart, view->palette());
    new PaletteFollower(view);
  }
  return view->chart();
}

// Each kind of series has its colour, the same whatever came before it.
QColor ColourOf(ChartSeries kind) {
  switch (kind) {
    case ChartSeries::Line:
      return {31, 97, 180};
    case ChartSeries::DashedLine:
      return {128, 128, 128};
    case ChartSeries::PointsWithRanges:
      return {230, 126, 20};
    case ChartSeries::Marker:
      return {200, 40, 40};
  }
  return Qt::black;
}

// Adds a series on the chart's axes, in the legend only when it has a name,
// its legend marker drawn with the series' own pen and fill.
void Attach(QChart* chart, QXYSeries* series, const char* name) {
  series->setName(QString::fromUtf8(name != nullptr ? name : ""));
  chart->addSeries(series);
  series->attachAxis(Axis(chart, Qt::Horizontal));
  series->attachAxis(Axis(chart, Qt::Vertical));
  const bool named = !series->name().isEmpty();
  const bool line = series->type() == QAbstractSeries::SeriesTypeLine;
  for (QLegendMarker* marker : chart->legend()->markers(series)) {
    marker->setVisible(named);
    marker->setPen(series->pen());
    marker->setBrush(line ? QBrush(series->pen().color()) : series->brush());
  }
}

QLineSeries* AddLine(QChart* chart, ChartSeries kind, const char* name, std::span<const ChartPoint> points) {
  auto* line = new QLineSeries(chart);
  for (const ChartPoint& p : points) line->append(p.x, p.y);
  QPen pen(ColourOf(kind));
  pen.setWidthF(kind == ChartSeries::DashedLine ? 1.0 : 2.0);
  if (kind == ChartSeries::DashedLine) pen.setStyle(Qt::DashLine);
  line->setPen(pen);
  Attach(chart, line, name);
  return line;
}

void AddPoints(QChart* chart, ChartSeries kind, const char* name, std::span<const ChartPoint> points) {
  const QColor colour = ColourOf(kind);
  auto* dots = new QScatterSeries(chart);
  for (const ChartPoint& p : points) dots->append(p.x, p.y);
  if (kind == ChartSeries::Marker) {
    // A hollow square around the point, so the curve shows through it.
    dots->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    dots->setMarkerSize(kMarkerSize);
    dots->setBrush(Qt::NoBrush);
    QPen pen(colour);
    pen.setWidth(2);
    dots->setPen(pen);
  } else {
    dots->setMarkerSize(kPointSize);
    dots->setBrush(colour);
    dots->setPen(QPen(colour));
  }
  Attach(chart, dots, name);
  if (kind != ChartSeries::PointsWithRanges) return;
  // Each range is a short vertical line of the points' colour, kept out of the legend.
  for (const ChartPoint& p : points) {
    if (!(p.high > p.low)) continue;
    const ChartPoint ends[] = {{p.x, p.low, 0, 0}, {p.x, p.high, 0, 0}};
    QLineSeries* range = AddLine(chart, kind, "", ends);
    range->setPen(QPen(colour, 1.5));
  }
}

}  // namespace

void CChartCtrl::SetAxes(const char* xTitle, double xMin, double xMax, int xTicks, const char* yTitle, double yMin,
                         double yMax, int yTicks) {
  QChart* chart = ChartOf(widget_);
  if (chart == nullptr) return;
  const auto set = [&](QValueAxis* axis, const char* title, double low, double high, int ticks) {
    axis->setTitleText(QString::fromUtf8(title != nullptr ? title : ""));
    axis->setTitleFont(widget_->font());
    axis->setLabelsFont(widget_->font());
    axis->setProperty("skarnetLow", low);
    axis->setProperty("skarnetHigh", high);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(low);
    axis->setTickInterval(ticks > 1 ? (high - low) / (ticks - 1) : high - low);
    axis->setLabelFormat(QStringLiteral("%d"));
  };
  set(Axis(chart, Qt::Horizontal), xTitle, xMin, xMax, xTicks);
  set(Axis(chart, Qt::Vertical), yTitle, yMin, yMax, yTicks);
  PadAxes(chart);
}

void CChartCtrl::RemoveAllSeries() {
  if (QChart* chart = ChartOf(widget_)) chart->removeAllSeries();
}

void CChartCtrl::AddSeries(ChartSeries kind, const char* name, std::span<const ChartPoint> points) {
  QChart* chart = ChartOf(widget_);
  if (chart == nullptr) return;
  if (kind == ChartSeries::Line || kind == ChartSeries::DashedLine) {
    AddLine(chart, kind, name, points);
  } else {
    AddPoints(chart, kind, name, points);
  }
}

int CChartCtrl::GetSeriesCount() const {
  QChartView* view = ViewOf(widget_);
  return view != nullptr ? static_cast<int>(view->chart()->series().size()) : 0;
}
