/*
 * Presents the board view to assistive technology as a table whose children are its cells. The
 * table makes a cell's interface when it is first asked for, registers it with Qt and keeps the
 * id, so that later requests get the same one. Cells store no text: each request for a name runs
 * CellDescription on the view's current board and display, which joins place, content, marks and
 * tip. Board cells count columns and rows from 1, Qt's table interface from 0, and the conversions
 * sit in the index methods and in cellAt.
 */
#include "access/boardaccessible.h"

#include "access/windowaccessible.h"
#include "board/boardview.h"
#include "wording.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <array>

namespace trepix {

// The wording function takes the row first, the other way round from this one.
QString CellPlace(int col, int row)
{
    return QString::fromStdString(wording::CellPlace(row, col));
}

QString SpokenDigits(std::string_view digits)
{
    return QString::fromStdString(wording::DigitsSaid(digits));
}

namespace {

// What a level of a tip marks on a cell, for its name.
QString TipMark(const TipLevel* tip, TipKind kind, int col, int row)
{
    if (!tip)
        return {};
    // The first match wins, from the most telling mark to the least: a cell that is both
    // conclusion and reason is named only as the conclusion.
    if (const TipCell* concluded = tip->ConclusionAt(col, row)) {
        // A value of 0 means that the tip concludes no digit here but strikes candidates. With 7
        // the text is "hier steht die 7".
        if (concluded->value != 0)
            return QStringLiteral(", Tipp, hier steht die %1").arg(concluded->value);
        return QStringLiteral(", Tipp, %1 streichen").arg(SpokenDigits(concluded->struck));
    }
    if (const TipCell* changing = tip->ChangingAt(col, row)) {
        // A missing digit is named whatever the kind of the tip.
        if (changing->missing != 0)
            return QStringLiteral(", Tipp, %1 fehlt").arg(changing->missing);
        switch (kind) {
        case TipKind::WrongValue:
            return QStringLiteral(", Tipp, falscher Wert");
        case TipKind::StruckCandidate:
            return QStringLiteral(", Tipp, ein Kandidat fehlt");
        // These kinds have no wording of their own and leave the switch for the general text below
        // it.
        case TipKind::Step:
        case TipKind::Nothing:
            break;
        }
        return QStringLiteral(", Tipp, hier ändert sich etwas");
    }
    if (tip->IsReason(col, row))
        return QStringLiteral(", Tipp, Grund");
    return tip->InArea(col, row) ? QStringLiteral(", Tipp, hier schauen") : QString();
}

// What the cell itself shows.
QString CellContent(const Board& board, const BoardDisplay& display, int col, int row)
{
    const int solution = board.Solution[col][row];
    const int kind = board.Kind[col][row];
    const std::string& notes = board.Notes[col][row];
    const QString place = CellPlace(col, row) + QStringLiteral(", ");
    // Tested before anything else, so that during a pause a cell gives away its place and nothing
    // more, not even whether it is black.
    if (display.paused)
        return place + QStringLiteral("verdeckt");
    if (kind == ckBlackClue)
        return place + QStringLiteral("schwarz, Hinweis %1").arg(solution);
    if (kind == ckGiven)
        return place + QStringLiteral("vorgegeben %1").arg(solution);
    // Black clues have returned above, so a solution of 0 here is a black cell without a number.
    // Tested later, it would be described by its notes, as empty or filled.
    if (solution == 0)
        return place + QStringLiteral("schwarz");
    // A cell with a single note left counts as filled with that digit, whether or not it is right.
    if (notes.size() == 1) {
        QString shown = place + QLatin1Char(notes[0]);
        // Only a right entry is remarked on, and only when the display shows it; a wrong one gets
        // no remark here.
        if (display.showCorrect && board.Entry[col][row] == solution)
            shown += QStringLiteral(", richtig");
        return shown;
    }
    QString shown = place + QStringLiteral("leer");
    if (display.showCandidates) {
        std::string candidates;
        // Puts the candidates in rising order whatever order the notes have: "731" is read as 1,
        // 3, 7.
        for (char digit = '1'; digit <= '9'; ++digit)
            if (notes.find(digit) != std::string::npos)
                candidates += digit;
        if (!candidates.empty())
            shown += QStringLiteral(", Kandidaten ") + SpokenDigits(candidates);
    }
    return shown;
}

}  // namespace

QString CellDescription(const Board& board, const BoardDisplay& display, int col, int row)
{
    // Marks and tips are left out too during a pause, since they would tell something about a
    // covered cell.
    if (display.paused)
        return CellContent(board, display, col, row);
    const bool flagged = std::find(display.flagged.begin(), display.flagged.end(), Cell{col, row}) != display.flagged.end();
    const bool doubtful =
        std::find(display.doubtful.begin(), display.doubtful.end(), Cell{col, row}) != display.doubtful.end();
    return CellContent(board, display, col, row) + (flagged ? QStringLiteral(", markiert") : QString()) +
           (doubtful ? QStringLiteral(", unsicher gelesen") : QString()) + TipMark(display.tip, display.tipKind, col, row);
}

namespace {

class BoardTableAccessible;

// One cell of the board. It has no object of its own; the table owns it.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Keeps only the view and the place, so the interface stays right however the board's content
    // changes.
    CellAccessible(BoardView* view, Cell cell) : view_(view), cell_(cell) {}

    // The guarded pointer becomes null when the view is destroyed. A client may still hold the
    // cell then, which is why the other methods check the view as well.
    bool isValid() const override { return !view_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Qt keeps one interface per object, so this is the same table that made the cell; its
    // indexOfChild relies on that when it compares pointers.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    // The cursor's cell holds the field that edits it.
    QWidget* editor() const { return view_ && view_->cursor() == cell_ ? view_->cellEditor() : nullptr; }
    QAccessibleInterface* child(int index) const override
    {
        // Everything about the child rests on editor(), so when the cursor moves, the field passes
        // from one cell to the next with no list to update.
        return index == 0 && editor() ? QAccessible::queryAccessibleInterface(editor()) : nullptr;
    }
    int childCount() const override { return editor() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares the widgets behind the interfaces, not the interface pointers.
        return child && editor() && child->object() == editor() ? 0 : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        // Only the name is answered; a description, value or help text comes back empty.
        if (!view_ || t != QAccessible::Name)
            return {};
        return CellDescription(view_->board(), view_->shownDisplay(), cell_.col, cell_.row);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!view_)
            return {};
        const QRect cell = view_->boardGeometry().cellRect(cell_.col, cell_.row);
        // The geometry is in the view's coordinates and Qt expects screen coordinates; only the
        // corner needs mapping.
        return QRect(view_->mapToGlobal(cell.topLeft()), cell.size());
    }
    // An item, not a table cell: Orca reads every cell of a table row
    // whenever the focus comes into a new row, which on the board would be
    // nine long names for each step up or down. The table interface still
    // gives each item its row and column.
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.readOnly = true;
        // At most one cell of the board reports the focus: the cursor's, and only while the view
        // has it.
        state.focused = view_ && view_->hasFocus() && view_->cursor() == cell_;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes the table cell part has its own address, which a
        // bare this turned into void* would miss.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Column 3 of the board is column index 2 for Qt.
    int columnIndex() const override { return cell_.col - 1; }
    int rowIndex() const override { return cell_.row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<BoardView> view_;
    Cell cell_;
};

// The board view as a table; children are its cells row by row.
class BoardTableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardTableAccessible(BoardView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    ~BoardTableAccessible() override
    {
        // The cells have no object whose end would remove them from Qt's registry, so the table
        // deletes them by id. An id of 0 was never asked for.
        for (QAccessible::Id id : cells_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    BoardView* view() const { return static_cast<BoardView*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return view()->paused() ? QStringLiteral("Spielfeld, Pause") : QStringLiteral("Spielfeld");
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return BoardCells; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= BoardCells)
            return nullptr;
        // The array is mutable because this const method fills it on demand.
        QAccessible::Id& id = cells_[static_cast<std::size_t>(index)];
        // Registering hands the cell to Qt, which finds it again by its id; a second request for
        // the same index makes no new cell.
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new CellAccessible(view(), Cell::OfIndex(index)));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The const_cast is needed because Qt's tableCellInterface is not a const method.
        const auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        // Adding 1 undoes the cell's own conversion. The parent test turns away cells of another
        // board, whose indexes would look just as valid.
        return cell && child->parent() == this ? Cell{cell->columnIndex() + 1, cell->rowIndex() + 1}.Index() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Qt passes screen coordinates, so the point is mapped into the view first; cellAt then
        // answers null for a place off the board.
        const Cell at = view()->boardGeometry().CellAt(view()->mapFromGlobal(QPoint(x, y)));
        return cellAt(at.row - 1, at.col - 1);
    }
    QAccessibleInterface* focusChild() const override
    {
        if (!view()->hasFocus())
            return nullptr;
        // Names the cursor's cell rather than the table, so a screen reader speaks the cell the
        // player is on.
        return cellAt(view()->cursor().row - 1, view()->cursor().col - 1);
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Row 0 and column 2 become the cell in column 3, row 1. The test for the board comes
        // before the index is computed, so indexes out of range give null.
        const Cell cell{column + 1, row + 1};
        return cell.OnBoard() ? child(cell.Index()) : nullptr;
    }
    // The board has a cursor but no selection, so the selection queries answer empty and the
    // requests to change it are refused.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override
    {
        return QString::fromStdString(wording::ColumnName(column + 1));
    }
    QString rowDescription(int row) const override { return QString::fromStdString(wording::RowName(row + 1)); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return BoardSide; }
    int rowCount() const override { return BoardSide; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to do: the table's size is fixed, an id belongs to a place, and names are built when
    // asked for.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // One id for each cell, by index; 0 means not made yet.
    mutable std::array<QAccessible::Id, BoardCells> cells_{};
};

}  // namespace

QAccessibleInterface* BoardAccessibleFactory(const QString& className, QObject* object)
{
    // The class name comes from the meta object, so it follows a renaming of the class, and it is
    // what makes the cast below valid.
    if (className == QLatin1String(BoardView::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new BoardTableAccessible(static_cast<BoardView*>(object));
    return nullptr;
}

}  // namespace trepix
