#include "access/readabletext.h"

#include "access/markedaccessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <utility>
#include <vector>

namespace trepix {

namespace {

constexpr char ReadableProperty[] = "trepixReadable";

bool BetweenDigits(const QTextDocument* doc, int offset)
{
    return offset > 0 && doc->characterAt(offset - 1).isDigit() && doc->characterAt(offset + 1).isDigit();
}

bool JoinsWords(const QTextDocument* doc, int offset)
{
    const QChar after = doc->characterAt(offset + 1);
    return offset > 0 && doc->characterAt(offset - 1).isLetterOrNumber() && (after.isLetter() || after.isSpace());
}

class ReadableTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    static constexpr const char* Mark = ReadableProperty;
    explicit ReadableTextAccessible(QTextBrowser* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    QTextBrowser* view() const { return static_cast<QTextBrowser*>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        state.focusable = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The document's characters, offset for offset; Qt's marks for the
    // start and end of a table or cell and its paragraph and line
    // separators read as line ends, a no-break space as a space. The
    // German quotation marks read as spaces: at their default punctuation
    // level screen readers speak them by name ("double low quote"), which
    // breaks a sentence up for nothing; the words they set apart are
    // names the player hears as names. Semicolons, colons, brackets and
    // dashes, named aloud at that level too, read as commas: a pause, as
    // the eye takes them (a colon between digits stays); the hyphen of a
    // compound as a space.
    QString shownText() const
    {
        const QTextDocument* doc = view()->document();
        const int count = characterCount();
        QString text(count, QChar());
        for (int i = 0; i < count; ++i) {
            const QChar c = doc->characterAt(i);
            switch (c.unicode()) {
            case 0xfdd0:  // QTextBeginningOfFrame
            case 0xfdd1:  // QTextEndOfFrame
            case QChar::ParagraphSeparator:
            case QChar::LineSeparator: text[i] = QLatin1Char('\n'); break;
            case QChar::Nbsp:
            case 0x201e:  // „
            case 0x201c:  // “
            case 0x201a:  // ‚
            case 0x2018:  // ‘
                text[i] = QLatin1Char(' ');
                break;
            case ';':
            case '(':
            case ')':
            case 0x2013:  // –
            case 0x2014:  // —
                text[i] = QLatin1Char(',');
                break;
            case ':':
                text[i] = BetweenDigits(doc, i) ? c : QChar(QLatin1Char(','));
                break;
            case '-':
                // The hyphen of a compound ("Rätsel-Code", "9×9-Quadrat",
                // "Groß- und Kleinschreibung"), read as "dash" otherwise: the
                // words are said one after the other.
                text[i] = JoinsWords(doc, i) ? QChar(QLatin1Char(' ')) : c;
                break;
            case 0x00d7:  // ×, read as "times"
                text[i] = QLatin1Char('x');
                break;
            default: text[i] = c;
            }
        }
        return text;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = view()->textCursor();
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return view()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override
    {
        QTextCursor cursor = view()->textCursor();
        cursor.clearSelection();
        view()->setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override
    {
        QTextCursor cursor = view()->textCursor();
        cursor.setPosition(Clamped(startOffset));
        cursor.setPosition(Clamped(endOffset), QTextCursor::KeepAnchor);
        view()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return view()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = view()->textCursor();
        cursor.setPosition(Clamped(position));
        view()->setTextCursor(cursor);
    }
    QString text(int startOffset, int endOffset) const override
    {
        const int start = Clamped(startOffset);
        return shownText().mid(start, Clamped(endOffset) - start);
    }
    int characterCount() const override { return std::max(0, view()->document()->characterCount() - 1); }
    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(view()->document());
        cursor.setPosition(Clamped(offset));
        const QRect at = view()->cursorRect(cursor);
        const QChar shown = view()->document()->characterAt(Clamped(offset));
        const int width = QFontMetrics(view()->font()).horizontalAdvance(shown);
        return QRect(view()->viewport()->mapToGlobal(at.topLeft()), QSize(std::max(1, width), at.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return view()->cursorForPosition(view()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        setSelection(0, startIndex, endIndex);
        view()->ensureCursorVisible();
    }
    // No attributes told: one run over the whole text.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // A line is a line as the view shows it.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        LineAt(offset, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, type, startOffset, endOffset);
        int start = 0;
        int end = 0;
        LineAt(offset, &start, &end);
        if (start == 0) {
            *startOffset = *endOffset = 0;
            return {};
        }
        return textAtOffset(start - 1, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, type, startOffset, endOffset);
        int start = 0;
        int end = 0;
        LineAt(offset, &start, &end);
        if (end >= characterCount()) {
            *startOffset = *endOffset = characterCount();
            return {};
        }
        return textAtOffset(end, type, startOffset, endOffset);
    }

private:
    int Clamped(int offset) const
    {
        return offset < 0 ? characterCount() : std::min(offset, characterCount());
    }

    // The text's lines, one after the other from the first character to the
    // last: each line the view shows, except in a table, where a line is a
    // row with all its cells, as the eye reads it across. Marks between two
    // lines belong to the line before.
    std::vector<std::pair<int, int>> Lines() const
    {
        std::vector<std::pair<int, int>> lines;
        const QTextDocument* doc = view()->document();
        const QTextTable* table = nullptr;
        int tableRow = -1;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QTextTable* inTable = QTextCursor(block).currentTable();
            if (inTable) {
                const int row = inTable->cellAt(block.position()).row();
                if (inTable != table || row != tableRow)
                    lines.push_back({block.position(), block.position()});
                table = inTable;
                tableRow = row;
                continue;
            }
            table = nullptr;
            const QTextLayout* layout = block.layout();
            for (int i = 0; layout && i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const int start = block.position() + line.textStart();
                lines.push_back({start, start + line.textLength()});
            }
            if (!layout || layout->lineCount() == 0)
                lines.push_back({block.position(), block.position()});
        }
        // Close the gaps: from the first character to the last, each line
        // runs to where the next begins.
        const int count = characterCount();
        for (std::size_t i = 0; i < lines.size(); ++i)
            lines[i].second = i + 1 < lines.size() ? lines[i + 1].first : count;
        if (!lines.empty())
            lines.front().first = 0;
        return lines;
    }

    void LineAt(int offset, int* startOffset, int* endOffset) const
    {
        const int at = Clamped(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        for (const auto& [start, end] : Lines())
            if (at >= start && (at < end || end == characterCount())) {
                *startOffset = start;
                *endOffset = end;
                return;
            }
    }
};


}  // namespace

void MakeReadable(QTextBrowser* view)
{
    PresentAs<ReadableTextAccessible>(view);
    // A text cursor that the arrow keys move, line by line.
    view->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    view->setFocusPolicy(Qt::StrongFocus);
}

QAccessibleInterface* ReadableTextAccessibleFactory(const QString& className, QObject* object)
{
    return MarkedFactory<ReadableTextAccessible, QTextBrowser>(className, object);
}

}  // namespace trepix
