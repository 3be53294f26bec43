/*
 * Lets assistive technology read, select and edit a line edit through one object that is a widget
 * interface, a text interface and an editable-text interface at once. MakeReadableField stores the
 * outer widget and a mark as dynamic properties on the field, and the factory builds the interface
 * for marked fields. The interface holds no text or cursor of its own: each query reads the field
 * and each edit goes through it, so both sides agree. Offsets from outside are mostly passed
 * through Clamped before they reach the field.
 */
#include "access/entryfieldaccessible.h"

#include "access/markedaccessible.h"
#include "board/boardview.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace trepix {

namespace {

constexpr char ReadableFieldProperty[] = "trepixReadableField";
// The widget screen readers find the field in, if not its own parent.
constexpr char WithinProperty[] = "trepixAccessibleWithin";

class FieldAccessible final : public QAccessibleWidget,
                                   public QAccessibleTextInterface,
                                   public QAccessibleEditableTextInterface {
public:
    static constexpr const char* Mark = ReadableFieldProperty;
    explicit FieldAccessible(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    // Finds the parent in up to three steps: the widget's normal parent when no outer widget is
    // set, otherwise that widget's interface, and for a board with a table interface the cell
    // under its cursor. The cell is looked up on each call, so the answer follows the cursor.
    QAccessibleInterface* parent() const override
    {
        // The QPointer turns null when the outer widget is destroyed, so the field then falls back
        // to its ordinary parent instead of following a dangling pointer.
        const auto within = field()->property(WithinProperty).value<QPointer<QWidget>>();
        if (!within)
            return QAccessibleWidget::parent();
        QAccessibleInterface* outer = QAccessible::queryAccessibleInterface(within);
        const auto* board = qobject_cast<BoardView*>(within);
        if (!board || !outer || !outer->tableInterface())
            return outer;
        // The board's cursor counts from 1 and cellAt from 0: row 3, column 2 becomes cellAt(2,
        // 1).
        return outer->tableInterface()->cellAt(board->cursor().row - 1, board->cursor().col - 1);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
        state.selectableText = true;
        state.focusable = true;
        return state;
    }
    // The result is a void pointer, so each cast must name the exact base class. With several
    // bases their addresses inside the object differ, and a plain this would be read as the wrong
    // interface.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && field()->hasSelectedText()) {
            *startOffset = field()->selectionStart();
            *endOffset = field()->selectionEnd();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // QLineEdit takes a start and a length, not two offsets: 2 to 5 becomes start 2, length 3.
        // In a field of nine characters, 0 to -1 selects all nine.
        field()->setSelection(Clamped(startOffset), Clamped(endOffset) - Clamped(startOffset));
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(Clamped(position)); }
    QString text(int startOffset, int endOffset) const override
    {
        return field()->text().mid(Clamped(startOffset), Clamped(endOffset) - Clamped(startOffset));
    }
    int characterCount() const override { return int(field()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QFontMetrics metrics(field()->font());
        const QString text = field()->text();
        const QRect room = field()->contentsRect() - field()->textMargins();
        const int at = Clamped(offset);
        // The left edge is the width of the text before the offset. The end position has no
        // character to measure, so it gets a width of one pixel, as a caret would.
        const QRect rect(room.left() + metrics.horizontalAdvance(text.left(at)), room.top(),
                         at < text.size() ? metrics.horizontalAdvance(text.at(at)) : 1, room.height());
        return QRect(field()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    // Moving the cursor makes the field scroll it into view, so the start alone is enough.
    void scrollToSubstring(int startIndex, int) override { setCursorPosition(startIndex); }
    // No attributes told: one run over the whole text.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    // The field is one line.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        // Whatever the offset, the line is the whole text. Other boundaries, such as characters
        // and words, are left to Qt's default, which works from text() and characterCount().
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        *startOffset = 0;
        *endOffset = characterCount();
        return field()->text();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        // No line comes before the only one, so the answer is an empty run at the start;
        // textAfterOffset gives the matching empty run at the end.
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, type, startOffset, endOffset);
        *startOffset = *endOffset = 0;
        return {};
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, type, startOffset, endOffset);
        *startOffset = *endOffset = characterCount();
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override
    {
        // The range is handed over as the field's selection, which del() removes. replaceText
        // relies on the same step, since insert() overwrites whatever is selected.
        setSelection(0, startOffset, endOffset);
        field()->del();
    }
    void insertText(int offset, const QString& text) override
    {
        // Placing the cursor also drops any selection, so insert() adds the text here and replaces
        // nothing.
        setCursorPosition(offset);
        field()->insert(text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        setSelection(0, startOffset, endOffset);
        field()->insert(text);
    }

private:
    // Brings an offset into 0 to characterCount(), with a negative one meaning the end. For nine
    // characters, 4 stays 4, while 12 and -1 both give 9.
    int Clamped(int offset) const { return offset < 0 ? characterCount() : std::min(offset, characterCount()); }
};


}  // namespace

void MakeReadableField(QLineEdit* field, QWidget* within)
{
    // The value must be stored as exactly QPointer<QWidget>, the type parent() asks the property
    // for; another type would read back as null.
    if (within)
        field->setProperty(WithinProperty, QVariant::fromValue(QPointer<QWidget>(within)));
    PresentAs<FieldAccessible>(field);
}

QAccessibleInterface* EntryFieldAccessibleFactory(const QString& className, QObject* object)
{
    return MarkedFactory<FieldAccessible, QLineEdit>(className, object);
}

}  // namespace trepix
