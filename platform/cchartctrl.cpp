#include "cchartctrl.h"

#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

namespace {

QChartView* ViewOf(QWidget* widget) { return qobject_cast<QChartView*>(widget); }

QChart* ChartOf(QWidget* widget) {
  QChartView* view = ViewOf(widget);
  if (view == nullptr) return nullptr;
  if (view->chart()->axes().isEmpty()) {
    // Built on first use: a chart view starts with an empty chart of its own.
    QChart* chart = view->chart();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(view->font());
    auto* x = new QValueAxis(chart);
    auto* y = new QValueAxis(chart);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
  }
  return view->chart();
}

QValueAxis* Axis(QChart* chart, Qt::Orientation orientation) {
  const QList<QAbstractAxis*> axes = chart->axes(orientation);
  return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.front());
}

// Adds a series on the chart's axes, in the legend only when it has a name.
void Attach(QChart* chart, QXYSeries* series, const char* name) {
  series->setName(QString::fromUtf8(name != nullptr ? name : ""));
  chart->addSeries(series);
  series->attachAxis(Axis(chart, Qt::Horizontal));
  series->attachAxis(Axis(chart, Qt::Vertical));
  if (series->name().isEmpty()) {
    for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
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
    axis->setRange(low, high);
    axis->setTickCount(ticks);
    axis->setLabelFormat(QStringLiteral("%d"));
  };
  set(Axis(chart, Qt::Horizontal), xTitle, xMin, xMax, xTicks);
  set(Axis(chart, Qt::Vertical), yTitle, yMin, yMax, yTicks);
}

void CChartCtrl::RemoveAllSeries() {
  if (QChart* chart = ChartOf(widget_)) chart->removeAllSeries();
}

void CChartCtrl::AddSeries(ChartSeries kind, const char* name, std::span<const ChartPoint> points) {
  QChart* chart = ChartOf(widget_);
  if (chart == nullptr) return;
  switch (kind) {
    case ChartSeries::Line:
    case ChartSeries::DashedLine: {
      auto* line = new QLineSeries(chart);
      for (const ChartPoint& p : points) line->append(p.x, p.y);
      Attach(chart, line, name);
      if (kind == ChartSeries::DashedLine) {
        QPen pen(Qt::darkGray);
        pen.setStyle(Qt::DashLine);
        line->setPen(pen);
      }
      return;
    }
    case ChartSeries::PointsWithRanges:
    case ChartSeries::Marker: {
      auto* dots = new QScatterSeries(chart);
      for (const ChartPoint& p : points) dots->append(p.x, p.y);
      Attach(chart, dots, name);
      if (kind == ChartSeries::Marker) {
        dots->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        dots->setMarkerSize(14.0);
        dots->setColor(Qt::transparent);
        dots->setBorderColor(QColor(200, 40, 40));
        QPen pen(QColor(200, 40, 40));
        pen.setWidth(2);
        dots->setPen(pen);
        return;
      }
      dots->setMarkerSize(7.0);
      // Each range is a short vertical line of the points' colour, kept out of the legend.
      for (const ChartPoint& p : points) {
        if (!(p.high > p.low)) continue;
        auto* range = new QLineSeries(chart);
        range->append(p.x, p.low);
        range->append(p.x, p.high);
        Attach(chart, range, "");
        range->setColor(dots->color());
      }
      return;
    }
  }
}

int CChartCtrl::GetSeriesCount() const {
  QChartView* view = ViewOf(widget_);
  return view != nullptr ? static_cast<int>(view->chart()->series().size()) : 0;
}
