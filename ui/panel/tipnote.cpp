#include "panel/tipnote.h"

#include "access/notice.h"

namespace trepix {

TipNote::TipNote(QWidget* parent) : QLabel(parent)
{
    InstallNotification(staticMetaObject,
                        [](const QWidget* widget) { return static_cast<const TipNote*>(widget)->sentence(); });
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
    const bool changed = sentence != sentence_;
    sentence_ = sentence;
    if (sentence.isEmpty()) {
        hide();
        return;
    }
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
    // A notification is read out when it appears: it appears once more.
    AnnounceNotification(this);
}

}  // namespace trepix
