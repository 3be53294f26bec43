/*
 * Scales a list of designed places and sets them on their widgets. add() only records an entry;
 * apply() then goes through the list, setting font, scaled place and, where the entry's Room
 * allows, a larger place measured by textShortfall(). It starts from the designed values each
 * time, so repeated scaling piles up neither rounding nor growth. The widgets are held as plain
 * pointers and must outlive the calls to apply().
 */
#include "panel/scaledlayout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <QtMath>

#include <algorithm>

namespace trepix {

void ScaledLayout::add(QWidget* widget, const QRect& place, int fontPixels, bool bold, Room room)
{
    items_.push_back({widget, place, fontPixels, bold, room});
}

QRect ScaledLayout::scaled(const QRect& place, qreal scale)
{
    // Edges, not sizes, are rounded: two places that touch at scale 1 touch
    // at every scale.
    const int left = qRound(place.left() * scale);
    const int top = qRound(place.top() * scale);
    // QRect::right() is left + width - 1, hence the sum. At scale 1.5 a place at left 1, width 1
    // runs from 2 to 3, where its neighbour from left 2 begins; a width rounded by itself would be
    // 2 and overlap it.
    const int right = qRound((place.left() + place.width()) * scale);
    const int bottom = qRound((place.top() + place.height()) * scale);
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

int ScaledLayout::scaled(int length, qreal scale)
{
    return std::max(1, qRound(length * scale));
}

QSize ScaledLayout::textShortfall(const QWidget* widget)
{
    QString text;
    QRect room = widget->contentsRect();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        const bool check = qobject_cast<const QCheckBox*>(widget) != nullptr;
        // A button's text has only the part inside the style's frame or beside its check mark, so
        // that part is measured rather than the whole widget.
        room = widget->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, widget);
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
    }
    if (text.isEmpty())
        return {};
    const QFontMetrics metrics = widget->fontMetrics();
    return QSize(std::max(0, metrics.horizontalAdvance(text) - room.width()),
                 std::max(0, metrics.height() - room.height()));
}

void ScaledLayout::apply(qreal scale) const
{
    for (const Item& item : items_) {
        if (item.fontPixels > 0) {
            QFont font = item.widget->font();
            font.setPixelSize(scaled(item.fontPixels, scale));
            font.setBold(item.bold);
            item.widget->setFont(font);
        }
        QRect place = scaled(item.place, scale);
        // Font and place must both be set before textShortfall(), which measures with the widget's
        // current font and size.
        item.widget->setGeometry(place);
        if (item.room == Room::Fixed)
            continue;
        const QSize more = textShortfall(item.widget);
        if (more.width() == 0 && more.height() == 0)
            continue;
        // Halves are rounded up so that the text gets at least what it lacks: 5 pixels short in
        // width adds 3 on each side when centred.
        const QRect grown = item.room == Room::Centred
                                ? place.adjusted(-(more.width() + 1) / 2, -(more.height() + 1) / 2,
                                                 (more.width() + 1) / 2, (more.height() + 1) / 2)
                                : place.adjusted(0, -(more.height() + 1) / 2, more.width(),
                                                 (more.height() + 1) / 2);
        item.widget->setGeometry(grown);
    }
}

}  // namespace trepix
