/*
 * Shows one hint as a framed black-on-white note and makes it known to screen readers. The
 * sentence is kept plain for the accessible name, while the label gets an escaped copy with a
 * heading and, for a marked board, a legend. An empty sentence hides the note.
 */
#include "tipnote.h"

#include <QAccessibleWidget>

namespace trepix {

namespace {

class TipNoteAccessible final : public QAccessibleWidget {
public:
    explicit TipNoteAccessible(TipNote* note) : QAccessibleWidget(note, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const TipNote*>(widget())->sentence();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* TipNoteFactory(const QString& className, QObject* object)
{
    // Qt also asks for base class names, so only an exact match makes the cast valid; null leaves
    // the object to other factories.
    if (className == QLatin1String(TipNote::staticMetaObject.className()) && object && object->isWidgetType())
        return new TipNoteAccessible(static_cast<TipNote*>(object));
    return nullptr;
}

}  // namespace

TipNote::TipNote(QWidget* parent) : QLabel(parent)
{
    // A static initialiser runs once, so further notes do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(TipNoteFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("TipNote"));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameShape(QFrame::Box);
    setMargin(6);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 255));
    colours.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(colours);
    hide();
}

void TipNote::showSentence(const QString& sentence, bool marked)
{
    // Compared before sentence_ is overwritten; a change of marked alone redraws the legend
    // without an announcement.
    const bool changed = sentence != sentence_;
    sentence_ = sentence;
    if (sentence.isEmpty()) {
        hide();
        return;
    }
    // Escaped because the label is rich text: "3 < 5" becomes "3 &lt; 5" and shows as typed.
    QString text = QStringLiteral("<p><b>Tipp</b></p><p>") + sentence.toHtmlEscaped() + QStringLiteral("</p>");
    if (marked)
        text += QStringLiteral("<p><small>Durchgezogener Rahmen: was daraus folgt. Gestrichelter Rahmen: worauf es beruht.</small></p>");
    setText(text);
    if (isVisible()) {
        if (changed)
            announce();
        return;
    }
    // Showing it tells screen readers.
    show();
}

void TipNote::announce()
{
    if (!QAccessible::isActive() || !isVisible())
        return;
    // The event carries no text: readers ask the interface for the name, so sentence_ must already
    // be new.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    // A notification is read out when it appears: it appears once more.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace trepix
