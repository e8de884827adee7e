/*
 * Draws matching digits as three SVG pictures: over the steps, by node number, and on a map of the
 * nodes. The public functions share one path: they collect values, get a range for them from Span,
 * put both axes into a new chart, fill the series and pass them to Attach. SvgOf comes last,
 * because it takes the chart over and destroys it together with its view. Nothing is kept from one
 * call to the next.
 */
#include "report_charts.h"

#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <cmath>

namespace zelvane::report {
namespace {

constexpr QSize ChartSize(880, 400);

// The generic family, which every browser showing the page has; Qt writes the name it is given.
QFont TextFont(int Pixels, bool Bold = false) {
  QFont font(QStringLiteral("sans-serif"));
  font.setPixelSize(Pixels);
  font.setBold(Bold);
  return font;
}

// The chart drawn once into an SVG picture; the picture's XML declaration is left out, as the
// picture goes inside the page.
std::string SvgOf(QChart* Chart, const QString& Title) {
  // Chart must come without another owner, and callers must not touch it after SvgOf, since the
  // view deletes it on return.
  QChartView view(Chart);  // owns the chart from here
  view.setRenderHint(QPainter::Antialiasing);
  view.resize(ChartSize);
  // Lays the chart out at its size without showing it anywhere.
  view.grab();

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(ChartSize);
  generator.setViewBox(QRect(QPoint(0, 0), ChartSize));
  generator.setTitle(Title);
  {
    // The generator completes its picture when painting ends, so the painter has a block of its
    // own: the buffer read before the painter is destroyed would hold an unfinished text.
    QPainter painter(&generator);
    view.render(&painter);
  }
  const std::string text = buffer.data().toStdString();
  const std::size_t start = text.find("<svg");
  return start == std::string::npos ? std::string() : text.substr(start);
}

// An axis over Low to High, widened to round numbers for its ticks.
QValueAxis* Axis(const QString& Title, double Low, double High) {
  auto* axis = new QValueAxis;
  axis->setTitleText(Title);
  axis->setTitleFont(TextFont(12, true));
  axis->setLabelsFont(TextFont(11));
  axis->setRange(Low, High);
  // This may widen the range, so code that needs the ends drawn reads them back from the axis, as
  // the digit band does.
  axis->applyNiceNumbers();
  return axis;
}

QValueAxis* DigitsAxis() {
  auto* axis = new QValueAxis;
  axis->setTitleText(QStringLiteral("Matching digits (%1: equal)").arg(EqualDigits));
  axis->setTitleFont(TextFont(12, true));
  axis->setLabelsFont(TextFont(11));
  axis->setRange(0, EqualDigits);
  // A tick at 0 and one for each further two digits: were EqualDigits 16, there would be 9 ticks,
  // 2 apart, and whole-number labels would be exact.
  axis->setTickCount(EqualDigits / 2 + 1);
  axis->setLabelFormat(QStringLiteral("%d"));
  return axis;
}

// Low and high end of Values with a margin, so that no point sits on the frame. A count
// (model time, node number) gets no negative end; a coordinate keeps its margin both ways.
enum class TScale { Count, Coordinate };
// The margin is 5 % of the spread: 100 to 300 gives 90 to 310. As a Count, 0 to 100 gives 0 to
// 105; as a Coordinate it gives -5 to 105.
std::pair<double, double> Span(const std::vector<double>& Values, TScale Scale) {
  if (Values.empty()) return {0.0, 1.0};
  const auto [low, high] = std::minmax_element(Values.begin(), Values.end());
  // Equal values have no spread, so their size sets the margin, at least 1: a single 500 gives 475
  // to 525, a single 3 gives 2 to 4.
  const double margin = *high > *low ? (*high - *low) * 0.05 : std::max(1.0, std::abs(*low) * 0.05);
  const bool floor = Scale == TScale::Count && *low >= 0 && *low - margin < 0;
  return {floor ? 0.0 : *low - margin, *high + margin};
}


// X and Y must already be in the chart, and the series is added before its axes are attached: Qt
// Charts links a series only to axes of its own chart. The chart owns the series from here on.
void Attach(QChart* Chart, QAbstractSeries* Series, QAbstractAxis* X, QAbstractAxis* Y) {
  Chart->addSeries(Series);
  Series->attachAxis(X);
  Series->attachAxis(Y);
}

QChart* NewChart(const QString& Title) {
  auto* chart = new QChart;
  chart->setTitle(Title);
  chart->setTitleFont(TextFont(14, true));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setFont(TextFont(12));
  chart->setBackgroundRoundness(0);
  return chart;
}

// The digit bands of the map, from worst to best, and the colour of each.
struct TBand {
  const char* Name;
  int Low, High;
  QColor Colour;
};
// Both ends of a band belong to it. The bands must follow one another without gap or overlap: a
// node whose count lay in none would be missing from the map, and one in two would be drawn twice.
const std::array<TBand, 4> Bands{{
    {"fewer than 4 digits", 0, 3, QColor(0xc6, 0x28, 0x28)},
    {"4 or 5 digits", 4, 5, QColor(0xef, 0x8f, 0x00)},
    {"6 to 8 digits", 6, 8, QColor(0x2e, 0x7d, 0x32)},
    {"9 digits or more", 9, EqualDigits, QColor(0x15, 0x65, 0xc0)},
}};

}  // namespace

std::string StepChartSvg(const TStepChart& Chart) {
  QChart* chart = NewChart(QStringLiteral("Matching digits over the run"));
  std::vector<double> xs;
  for (const TStepDigits& step : Chart.Steps) xs.push_back(step.X);
  const auto [low, high] = Span(xs, TScale::Count);
  QValueAxis* x = Axis(Chart.ByTime ? QStringLiteral("Model time") : QStringLiteral("Time step"),
                       low, high);
  QValueAxis* y = DigitsAxis();
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);

  // The band the window's note asks for, under the lines.
  // An area series does not own its two edges: the band is made their parent.
  auto* band = new QAreaSeries;
  auto* lower = new QLineSeries(band);
  auto* upper = new QLineSeries(band);
  // The edges run over the axis as widened to round numbers, not over low and high, so the band
  // reaches both sides of the frame.
  lower->append({{x->min(), 6}, {x->max(), 6}});
  upper->append({{x->min(), 8}, {x->max(), 8}});
  band->setUpperSeries(upper);
  band->setLowerSeries(lower);
  band->setName(QStringLiteral("6 to 8 digits"));
  band->setColor(QColor(0x2e, 0x7d, 0x32, 0x30));
  band->setBorderColor(QColor(0x2e, 0x7d, 0x32, 0x60));
  Attach(chart, band, x, y);

  const struct {
    const char* Name;
    std::optional<int> TStepDigits::*Digits;
    QColor Colour;
    Qt::PenStyle Style;
  } lines[] = {
      {"pressure, worst", &TStepDigits::WorstPressure, QColor(0x15, 0x65, 0xc0), Qt::SolidLine},
      {"pressure, best", &TStepDigits::BestPressure, QColor(0x15, 0x65, 0xc0), Qt::DashLine},
      {"concentration/temperature, worst", &TStepDigits::WorstConcentration,
       QColor(0xc6, 0x28, 0x28), Qt::SolidLine},
      {"concentration/temperature, best", &TStepDigits::BestConcentration,
       QColor(0xc6, 0x28, 0x28), Qt::DashLine},
  };
  for (const auto& line : lines) {
    auto* series = new QLineSeries;
    series->setName(QString::fromUtf8(line.Name));
    QPen pen(line.Colour, 2, line.Style);
    series->setPen(pen);
    // A line needs two points; with the points shown, a run of one step is still visible.
    series->setPointsVisible(true);
    // A step without a count is left out, not drawn as zero, so the line runs straight from the
    // step before it to the one after.
    for (const TStepDigits& step : Chart.Steps)
      if (const std::optional<int> digits = step.*line.Digits) series->append(step.X, *digits);
    Attach(chart, series, x, y);
  }
  return SvgOf(chart, QStringLiteral("Matching digits over the run"));
}

std::string NodeChartSvg(const TNodeChart& Chart) {
  QChart* chart = NewChart(QStringLiteral("Worst matching digits of each boundary node"));
  std::vector<double> xs;
  // Only entries that get a mark count for the range; where there are none, Span falls back to 0
  // to 1.
  for (const auto* list : {&Chart.Pressure, &Chart.Concentration})
    for (const TEntryDigits& entry : *list)
      if (entry.Worst) xs.push_back(entry.Node);
  const auto [low, high] = Span(xs, TScale::Count);
  QValueAxis* x = Axis(QStringLiteral("Node number"), low, high);
  x->setLabelFormat(QStringLiteral("%d"));
  QValueAxis* y = DigitsAxis();
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  const struct {
    const char* Name;
    const std::vector<TEntryDigits>* Entries;
    QColor Colour;
    QScatterSeries::MarkerShape Shape;
  } lists[] = {
      {"pressure", &Chart.Pressure, QColor(0x15, 0x65, 0xc0), QScatterSeries::MarkerShapeCircle},
      {"concentration/temperature", &Chart.Concentration, QColor(0xc6, 0x28, 0x28),
       QScatterSeries::MarkerShapeRectangle},
  };
  for (const auto& list : lists) {
    auto* series = new QScatterSeries;
    series->setName(QString::fromUtf8(list.Name));
    series->setColor(list.Colour);
    series->setBorderColor(list.Colour.darker());
    series->setMarkerShape(list.Shape);
    series->setMarkerSize(8);
    for (const TEntryDigits& entry : *list.Entries)
      if (entry.Worst) series->append(entry.Node, *entry.Worst);
    Attach(chart, series, x, y);
  }
  return SvgOf(chart, QStringLiteral("Worst matching digits of each boundary node"));
}

std::string MapChartSvg(const TMapChart& Chart) {
  QChart* chart = NewChart(QStringLiteral("Boundary nodes at their places"));
  std::vector<double> across, up;
  for (const TPlacedNode& node : Chart.Nodes) {
    across.push_back(node.Place.Across);
    up.push_back(node.Place.Up);
  }
  // Each direction gets its own range, so the map need not keep the model's proportions.
  const auto [left, right] = Span(across, TScale::Coordinate);
  const auto [bottom, top] = Span(up, TScale::Coordinate);
  QValueAxis* x = Axis(QStringLiteral("X"), left, right);
  QValueAxis* y = Axis(QString(QChar(Chart.UpLabel)), bottom, top);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  auto scatter = [&](const QString& Name, const QColor& Colour) {
    auto* series = new QScatterSeries;
    series->setName(Name);
    series->setColor(Colour);
    series->setBorderColor(Colour.darker());
    series->setMarkerSize(9);
    return series;
  };
  // A band without nodes still becomes a series, so the legend names it too.
  for (const TBand& band : Bands) {
    QScatterSeries* series = scatter(QString::fromUtf8(band.Name), band.Colour);
    for (const TPlacedNode& node : Chart.Nodes)
      if (node.Worst && *node.Worst >= band.Low && *node.Worst <= band.High)
        series->append(node.Place.Across, node.Place.Up);
    Attach(chart, series, x, y);
  }
  // Nodes without a count fit no band. Their series is added last, so its squares lie over a
  // circle at the same place.
  QScatterSeries* never = scatter(QStringLiteral("never compared"), QColor(0x9e, 0x9e, 0x9e));
  never->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  for (const TPlacedNode& node : Chart.Nodes)
    if (!node.Worst) never->append(node.Place.Across, node.Place.Up);
  Attach(chart, never, x, y);
  return SvgOf(chart, QStringLiteral("Boundary nodes at their places"));
}

}  // namespace zelvane::report
