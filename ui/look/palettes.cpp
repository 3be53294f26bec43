#include "look/palettes.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <memory>

namespace trepix {

namespace {

// Grey text for what cannot be chosen now: 4.7:1 on the light window colour,
// still plainly lighter than the black of what can.
const QColor ReadableGrey(106, 106, 106);

bool BelongsTo(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (up == window)
            return true;
    return false;
}

class ClassicLookKeeper final : public QObject {
public:
    explicit ClassicLookKeeper(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && window_ && BelongsTo(widget, window_))
                widget->setPalette(ClassicWindowPalette());
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

QPalette ClassicPalette()
{
    // Fusion's own light palette: the colours Qt gives a desktop without a
    // colour scheme, and so the colours the game was drawn in from the start.
    // Made once: every menu and dialog of the window asks for it, and each
    // time a style would be made for it.
    static const QPalette classic = [] {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QPalette light = fusion ? fusion->standardPalette() : QPalette(QColor(239, 239, 239));
        QPalette palette;
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = static_cast<QPalette::ColorGroup>(group);
                const auto r = static_cast<QPalette::ColorRole>(role);
                palette.setColor(g, r, light.color(g, r));
            }
        return palette;
    }();
    return classic;
}

QPalette FormPalette()
{
    QPalette palette = ClassicPalette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = static_cast<QPalette::ColorGroup>(group);
        palette.setColor(g, QPalette::Window, palette.color(g, QPalette::Button));
    }
    return palette;
}

QPalette ClassicWindowPalette()
{
    static const QPalette window = [] {
        QPalette palette = ClassicPalette();
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, ReadableGrey);
        return palette;
    }();
    return window;
}

void KeepClassicLook(QWidget* window)
{
    qApp->installEventFilter(new ClassicLookKeeper(window));
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->isWindow())
            child->setPalette(ClassicWindowPalette());
}

}  // namespace trepix
