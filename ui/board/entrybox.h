// The small aqua box that writes into a cell: an edit field with the cell's
// notes and a commit button, shown beside the cell. Plain Enter inside the
// box, the button and the box's context menu item "Übernehmen" all ask for
// a commit, Esc asks to close the box without one; what a commit does to
// the board is the window's business.
#pragma once

#include "panel/scaledlayout.h"

#include <QFrame>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace trepix {

// The width a line edit leaves for its text.
int TextRoom(const QLineEdit& edit);

class EntryBox final : public QFrame {
    Q_OBJECT

public:
    // Hidden until opened. A focus inside the box goes to focusReturn when
    // the box is dismissed (to the parent when none).
    explicit EntryBox(QWidget* parent, QWidget* focusReturn = nullptr);

    QLineEdit* edit() const { return edit_; }
    QPushButton* commitButton() const { return commitButton_; }
    QMenu* menu() const { return menu_; }
    QAction* commitAction() const { return commitAction_; }

    enum class Selection {
        OnEntry,  // the whole text, when the focus comes from elsewhere
        None      // the text cursor at the end, to type on
    };
    // Moves the box's top-left corner to place (in its parent), shows it
    // over everything else there with text in the edit field, and gives the
    // field the keyboard focus. Coming from elsewhere the focus selects the
    // whole text, so typing replaces it; moving on from cell to cell it
    // does not.
    void open(const QPoint& place, const QString& text, Selection selection = Selection::OnEntry);
    // Hides the box. A focus inside it goes to the focus return (the board,
    // so that the keyboard goes on there), or else falls back on the box's
    // parent, as when the window has no control focused, so that a later
    // Space or Enter presses nothing.
    void dismiss();
    bool isOpen() const { return !isHidden(); }
    QString text() const;

    // Sizes the box, its field, its button and their fonts for a board at
    // scale (1: the classic 137 x 41 box). The field's font shrinks further
    // if that is what it takes to show all nine digits.
    void setScale(qreal scale);

signals:
    void commitRequested();
    // Plain Esc inside the box: close it, storing nothing.
    void cancelRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* focusReturn_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QPushButton* commitButton_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* commitAction_ = nullptr;
    ScaledLayout layout_;
};

}  // namespace trepix
