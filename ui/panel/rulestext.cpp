#include "panel/rulestext.h"

#include "panel/ruleslines.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace trepix {

RulesText::RulesText(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { fitText(); });
}

void RulesText::showRules()
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    setTabChangesFocus(true);
    QPalette white = palette();
    white.setColor(QPalette::Base, QColor(255, 255, 255));
    setPalette(white);
    QStringList lines;
    for (const char* line : RulesLines)
        lines << QString::fromUtf8(line);
    setPlainText(lines.join(QLatin1Char('\n')));
}

void RulesText::setFontRange(const QFont& font, int largestPixels, int smallestPixels)
{
    font_ = font;
    largest_ = largestPixels;
    smallest_ = std::min(smallestPixels, largestPixels);
    fitText();
}

bool RulesText::textFits() const
{
    // A plain text document counts its height in lines; the last line must
    // end inside the viewport.
    const QTextBlock last = document()->lastBlock();
    const QRectF bottom = blockBoundingGeometry(last).translated(contentOffset());
    return bottom.bottom() <= viewport()->height() && verticalScrollBar()->value() == 0;
}

void RulesText::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    fitText();
}

void RulesText::showEvent(QShowEvent* event)
{
    QPlainTextEdit::showEvent(event);
    fitText();
}

void RulesText::fitText()
{
    if (fitting_ || font_.family().isEmpty())
        return;
    // Until the box has been laid out at its size (a hidden box gets its
    // resize when shown), only the largest font is set.
    if (testAttribute(Qt::WA_PendingResizeEvent) || !isVisible()) {
        QFont font = font_;
        font.setPixelSize(largest_);
        useFont(font);
        return;
    }
    fitting_ = true;
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = font_;
    for (int pixels = largest_; pixels >= smallest_; --pixels) {
        font.setPixelSize(pixels);
        useFont(font);
        if (textFits())
            break;
    }
    if (!textFits())
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fitting_ = false;
}

void RulesText::useFont(const QFont& font)
{
    // A new font lays the whole text out again at once; the same font
    // again need not.
    if (font != this->font() || !testAttribute(Qt::WA_SetFont))
        setFont(font);
}

}  // namespace trepix
