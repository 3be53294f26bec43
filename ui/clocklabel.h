// The label that shows the playing time. To a screen reader it is the
// "Spielzeit", with the time shown as its value.
#pragma once

#include <QLabel>

namespace trepix {

class ClockLabel final : public QLabel {
    Q_OBJECT

public:
    explicit ClockLabel(const QString& text, QWidget* parent = nullptr);
};

}  // namespace trepix
