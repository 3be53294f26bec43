// Places widgets that were designed for one size at any scale: each widget's
// place and font height are given at scale 1 and multiplied out, edges
// rounded so that neighbours stay flush. At scale 1 every widget gets
// exactly its designed place.
#pragma once

#include <QRect>

#include <vector>

class QWidget;

namespace trepix {

class ScaledLayout {
public:
    // How a control whose text would not fit its scaled place makes room:
    // the style's frames and check marks do not shrink with the text.
    enum class Room {
        Fixed,       // keeps its place
        Centred,     // grows about its centre (buttons)
        LeftAligned  // grows to the right and about its middle (check boxes, labels)
    };

    // fontPixels 0 leaves the widget's font to its parent.
    void add(QWidget* widget, const QRect& place, int fontPixels = 0, bool bold = false,
             Room room = Room::Fixed);
    void apply(qreal scale) const;

    // A rectangle designed at scale 1, at scale.
    static QRect scaled(const QRect& place, qreal scale);
    // A length designed at scale 1, at scale; never below 1.
    static int scaled(int length, qreal scale);
    // How much wider and taller the widget must be to show its text whole
    // inside the part the style leaves for it (zero when it fits).
    static QSize textShortfall(const QWidget* widget);

private:
    struct Item {
        QWidget* widget;
        QRect place;
        int fontPixels;
        bool bold;
        Room room;
    };
    std::vector<Item> items_;
};

}  // namespace trepix
