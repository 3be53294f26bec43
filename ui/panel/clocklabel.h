// The label that shows the playing time. To a screen reader it is the
// "Spielzeit" with the time in words ("Spielzeit, 2 Minuten, 5 Sekunden"),
// the time as shown being its value. It tells no change on its ticks: a
// screen reader's review reads it with the time of the moment, and T
// anywhere in the window says the time.
#pragma once

#include <QLabel>

namespace trepix {

class ClockLabel final : public QLabel {
    Q_OBJECT

public:
    explicit ClockLabel(const QString& text, QWidget* parent = nullptr);

    // "Spielzeit, " and the time in words.
    QString spokenText() const;
    // Tells screen readers the time.
    void announce();
};

}  // namespace trepix
