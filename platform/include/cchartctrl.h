#pragma once
// A chart control of a dialog, addressed by number like the others: series
// of points over two value axes, drawn by the platform's chart library. The
// dialog makes one for each ControlKind::Chart of its template; a dialog's
// code reaches it with GetDlgItem and a cast, and speaks to it in plain
// numbers and UTF-8 names only.

#include <span>

#include "platform/cwnd.h"

struct ChartPoint {
  double x = 0.0;
  double y = 0.0;
  // For ChartSeries::PointsWithRanges, the span drawn through the point.
  double low = 0.0;
  double high = 0.0;
};

enum class ChartSeries {
  Line,              // points joined in order
  DashedLine,        // a guide, joined and dashed
  PointsWithRanges,  // marked points, each with a vertical bar from low to high
  Marker,            // marked points drawn larger, to single out a few
};

class CChartCtrl : public CWnd {
 public:
  using CWnd::CWnd;

  // Axis titles, ranges and how many labelled ticks each shows.
  void SetAxes(const char* xTitle, double xMin, double xMax, int xTicks, const char* yTitle, double yMin,
               double yMax, int yTicks);
  void RemoveAllSeries();
  // Adds a series named for the legend; an empty name keeps it out of it.
  void AddSeries(ChartSeries kind, const char* name, std::span<const ChartPoint> points);
  int GetSeriesCount() const;
};
