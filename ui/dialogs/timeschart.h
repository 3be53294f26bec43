// The chart of solve times over the weeks: one series per grade (and one for
// the entered puzzles), told apart by colour, by the shape of its marks and
// by its line, so that it reads on paper and to eyes that tell colours
// apart poorly; in a light and a dark palette after the widget's own.
#pragma once

#include "gamerecords.h"

#include <QColor>
#include <QWidget>

#include <vector>

class QPainter;

namespace trepix {

class TimesChart final : public QWidget {
    Q_OBJECT

public:
    explicit TimesChart(QWidget* parent = nullptr);
    void SetWeeks(std::vector<WeekTimes> weeks);
    const std::vector<WeekTimes>& Weeks() const { return weeks_; }

    // A series' colour for a background that is dark or not.
    static QColor SeriesColor(int group, bool dark);
    // Draws the chart into rect: the widget's paint, and a test's picture.
    void Paint(QPainter& painter, const QRect& rect) const;

    QSize sizeHint() const override { return {560, 260}; }
    QSize minimumSizeHint() const override { return {280, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<WeekTimes> weeks_;
};

}  // namespace trepix
