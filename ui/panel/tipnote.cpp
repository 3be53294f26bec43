/*
 * Shows a tip as a rich text label and keeps its spoken line apart from the text on screen. Each
 * showSentence() stores the spoken line first, since the installed notification fetches it through
 * sentence(), and then hides, rewrites or shows the note.
 */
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

TipNote::Content TipNote::Content::Of(const wording::NoteText& text)
{
    return {QString::fromStdString(text.heading), QString::fromStdString(text.sentence),
            QString::fromStdString(text.legend), QString::fromStdString(text.next),
            QString::fromStdString(text.spoken)};
}

void TipNote::showSentence(const Content& content)
{
    // Must be compared before sentence_ is overwritten. Only the spoken line counts: a new legend
    // alone changes the visible note without another announcement.
    const bool changed = content.spoken != sentence_;
    // Hiding clears the spoken line too, so no old tip remains to be read.
    sentence_ = content.sentence.isEmpty() ? QString() : content.spoken;
    if (content.sentence.isEmpty()) {
        hide();
        return;
    }
    // The label reads its text as HTML, so the contents are escaped and only the tags added here
    // act as markup.
    QString text = QStringLiteral("<p><b>") + content.heading.toHtmlEscaped() + QStringLiteral("</b></p><p>") +
                   content.sentence.toHtmlEscaped() + QStringLiteral("</p>");
    for (const QString& small : {content.legend, content.next})
        if (!small.isEmpty())
            text += QStringLiteral("<p><small>") + small.toHtmlEscaped() + QStringLiteral("</small></p>");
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
