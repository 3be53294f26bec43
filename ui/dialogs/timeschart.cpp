/*
 * Paints the median solve times of each group over the weeks as lines with marks. SetWeeks stores
 * the data and asks for a repaint; paintEvent fills the background and hands over to Paint, which
 * draws the legend, the time axis, the week labels and then the series. The order matters: the
 * legend's last line fixes the top of the plot, and the largest median fixes the scale that grid
 * and series share. Colour, line style and mark all follow from the group's index, so a legend
 * entry matches its series.
 */
#include "dialogs/timeschart.h"

#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>

namespace trepix {

namespace {

// Marks of the series: circle, square, triangle, diamond, cross.
void Mark(QPainter& painter, int group, QPointF at, qreal size)
{
    // Outline and fill come from the painter's current pen and brush. Triangle and diamond reach
    // past r because their shapes fill less of the box: at size 10 the diamond's tips lie 6.5 from
    // the centre.
    const qreal r = size / 2;
    switch (group) {
    case 0: painter.drawEllipse(at, r, r); break;
    case 1: painter.drawRect(QRectF(at.x() - r, at.y() - r, size, size)); break;
    case 2: {
        const QPointF points[] = {{at.x(), at.y() - r * 1.15}, {at.x() + r * 1.1, at.y() + r * 0.85},
                                  {at.x() - r * 1.1, at.y() + r * 0.85}};
        painter.drawPolygon(points, 3);
        break;
    }
    case 3: {
        const QPointF points[] = {{at.x(), at.y() - r * 1.3}, {at.x() + r * 1.3, at.y()},
                                  {at.x(), at.y() + r * 1.3}, {at.x() - r * 1.3, at.y()}};
        painter.drawPolygon(points, 4);
        break;
    }
    // Two bare lines have no inside to fill, so the cross takes its colour from the pen alone.
    default:
        painter.drawLine(QPointF(at.x() - r, at.y() - r), QPointF(at.x() + r, at.y() + r));
        painter.drawLine(QPointF(at.x() - r, at.y() + r), QPointF(at.x() + r, at.y() - r));
        break;
    }
}

Qt::PenStyle LineStyle(int group)
{
    static constexpr Qt::PenStyle Styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                              Qt::DashDotDotLine};
    return Styles[group % 5];
}

// A step of the time axis in minutes that gives four to eight lines.
double Step(double maxMinutes)
{
    // The first step that needs at most six intervals wins: for 45 minutes, 5 would need nine, so
    // 10 is taken.
    for (const double step : {0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 240.0, 600.0, 1440.0})
        if (maxMinutes / step <= 6)
            return step;
    // Beyond six days the step is a whole number of days: 10000 minutes give 2880, two days.
    return std::ceil(maxMinutes / 6 / 1440) * 1440;
}

}  // namespace

TimesChart::TimesChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TimesChart"));
    setAccessibleName(QStringLiteral("Lösungszeiten über die Wochen"));
    setAccessibleDescription(QStringLiteral("Die Werte stehen in der Tabelle darunter."));
}

void TimesChart::SetWeeks(std::vector<WeekTimes> weeks)
{
    // Paint takes the front as the first week and the back as the last, so the weeks must come in
    // ascending order.
    weeks_ = std::move(weeks);
    update();
}

QColor TimesChart::SeriesColor(int group, bool dark)
{
    // Okabe and Ito's colours, told apart by most colour-blind eyes, and
    // lighter ones of the same hues on a dark background.
    static const QColor Light[] = {QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x9E, 0x73),
                                   QColor(0xCC, 0x79, 0xA7), QColor(0x55, 0x55, 0x55)};
    static const QColor Dark[] = {QColor(0x56, 0xB4, 0xE9), QColor(0xF0, 0xA0, 0x40), QColor(0x40, 0xD0, 0xA0),
                                  QColor(0xE8, 0xA0, 0xCC), QColor(0xD0, 0xD0, 0xD0)};
    // Both tables hold five colours, the same count LineStyle wraps at; group must not be
    // negative.
    return (dark ? Dark : Light)[group % 5];
}

void TimesChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    Paint(painter, rect());
}

void TimesChart::Paint(QPainter& painter, const QRect& rect) const
{
    // Judged by the base colour, the one paintEvent fills the background with.
    const bool dark = palette().base().color().lightness() < 128;
    const QColor text = palette().text().color();
    QColor grid = text;
    grid.setAlpha(60);
    const QFontMetricsF metrics(painter.font());
    const qreal line = metrics.height();

    // The legend on top, one entry per series with its mark and line, on
    // as many lines as the width needs.
    qreal x = rect.left() + line / 2;
    qreal legendY = rect.top() + line * 0.8;
    for (int g = 0; g < StatisticsGroups; ++g) {
        const QString name = GroupName(g);
        // The first entry stays on the first line even if it is too wide, since wrapping it would
        // only leave an empty line above.
        if (g > 0 && x + line * 2.2 + metrics.horizontalAdvance(name) > rect.right()) {
            x = rect.left() + line / 2;
            legendY += line * 1.2;
        }
        QPen pen(SeriesColor(g, dark), 2, LineStyle(g));
        painter.setPen(pen);
        painter.drawLine(QPointF(x, legendY), QPointF(x + line * 1.6, legendY));
        pen.setStyle(Qt::SolidLine);
        painter.setPen(pen);
        painter.setBrush(SeriesColor(g, dark));
        Mark(painter, g, QPointF(x + line * 0.8, legendY), line * 0.5);
        painter.setPen(text);
        painter.drawText(QPointF(x + line * 2, legendY + metrics.ascent() / 2 - 1), name);
        x += line * 2.6 + metrics.horizontalAdvance(name);
    }

    // Only the top left corner counts here: room for the time labels on the left, and below
    // however many lines the legend took. The other two edges are set next.
    const QRectF plot(rect.left() + metrics.horizontalAdvance(QStringLiteral("00:00")) + line,
                      legendY + line * 1.2, 0, 0);
    QRectF area = plot;
    area.setRight(rect.right() - line);
    area.setBottom(rect.bottom() - line * 1.8);
    // Too small for a plot; the legend is already drawn and stays.
    if (area.width() < 20 || area.height() < 20)
        return;

    // Starting at one minute keeps top above zero, which the divisions below rely on when no week
    // has a median.
    double maxMinutes = 1;
    for (const WeekTimes& week : weeks_)
        for (const auto& median : week.median)
            if (median)
                maxMinutes = std::max(maxMinutes, double(*median) / 60000.0);
    const double step = Step(maxMinutes);
    const double top = std::ceil(maxMinutes / step) * step;

    painter.setBrush(Qt::NoBrush);
    // Half a step of slack keeps rounding in the running sum from dropping the line at top.
    for (double m = 0; m <= top + step / 2; m += step) {
        const qreal y = area.bottom() - area.height() * m / top;
        painter.setPen(grid);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(text);
        const int minutes = int(std::lround(m));
        // Hours and minutes: a longest median of 90 minutes gives steps of 15 and 1:30 on the top
        // line.
        const QString label = QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
        painter.drawText(QRectF(rect.left(), y - line / 2, area.left() - rect.left() - line / 3, line),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.setPen(text);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());

    if (weeks_.empty()) {
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Noch keine gelösten Spiele"));
        return;
    }
    const qint64 first = weeks_.front().monday.toJulianDay();
    const qint64 last = weeks_.back().monday.toJulianDay();
    // At least a week, so that a single week does not divide by zero. Positions follow the dates,
    // not the index, so a missing week leaves its gap.
    const qreal span = std::max<qreal>(qreal(last - first), 7);
    const auto xOf = [&](const QDate& monday) {
        return area.left() + line + (area.width() - 2 * line) * qreal(monday.toJulianDay() - first) / span;
    };
    // With top at 50 minutes, a median of 2700000 ms is 45 minutes and lies at nine tenths of the
    // height.
    const auto yOf = [&](qint64 ms) { return area.bottom() - area.height() * (double(ms) / 60000.0) / top; };

    // A label under the first and the last week, and some between.
    const int labels = std::max(1, int(area.width() / (metrics.horizontalAdvance(QStringLiteral("00.00.0000")) * 1.5)));
    // With room for 5 labels, 23 weeks give every fourth one. The division rounds down, so more
    // candidates than fit can come up; the overlap test below drops those.
    const std::size_t every = std::max<std::size_t>(1, weeks_.size() / std::size_t(labels));
    const qreal half = metrics.horizontalAdvance(QStringLiteral("00.00.0000")) / 2 + 2;
    qreal lastRight = rect.left() - 1;
    for (std::size_t i = 0; i < weeks_.size(); i += every) {
        const qreal wx = xOf(weeks_[i].monday);
        painter.drawLine(QPointF(wx, area.bottom()), QPointF(wx, area.bottom() + 3));
        // Kept within the chart, clear of the time axis' labels and of the
        // label before.
        const qreal centre = std::clamp(wx, area.left() + half, rect.right() - half);
        // The tick is already drawn, so a week whose label is dropped still shows on the axis.
        if (centre - half < lastRight)
            continue;
        lastRight = centre + half;
        painter.drawText(QRectF(centre - half, area.bottom() + 3, 2 * half, line), Qt::AlignHCenter | Qt::AlignTop,
                         weeks_[i].monday.toString(QStringLiteral("dd.MM.yyyy")));
    }

    for (int g = 0; g < StatisticsGroups; ++g) {
        const QColor color = SeriesColor(g, dark);
        QPainterPath path;
        bool started = false;
        for (const WeekTimes& week : weeks_) {
            const auto& median = week.median[std::size_t(g)];
            // A week without a median is passed over, and the line runs straight from the week
            // before it to the next one that has a value.
            if (!median)
                continue;
            const QPointF at(xOf(week.monday), yOf(*median));
            started ? path.lineTo(at) : path.moveTo(at);
            started = true;
        }
        // Without this the path would be filled as an area with the brush left from the marks of
        // the group before.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, 2, LineStyle(g)));
        painter.drawPath(path);
        // A solid pen again, so that the outlines of the marks are not broken up by the series'
        // line style; drawn after the line, they lie on top of it.
        painter.setPen(QPen(color, 1.5));
        painter.setBrush(color);
        for (const WeekTimes& week : weeks_)
            if (const auto& median = week.median[std::size_t(g)])
                Mark(painter, g, QPointF(xOf(week.monday), yOf(*median)), line * 0.5);
    }
}

}  // namespace trepix
