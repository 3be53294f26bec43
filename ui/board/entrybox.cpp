#include "board/entrybox.h"

#include "access/announcer.h"
#include "access/entryfieldaccessible.h"
#include "board/boardview.h"
#include "look/fonts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace trepix {

namespace {

const QSize BaseSize(137, 41);
constexpr int EditPixels = 12;
const QString AllDigits = QStringLiteral("123456789");

}  // namespace

int TextRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    // The field keeps two pixels clear on either side of its text.
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

EntryBox::EntryBox(QWidget* parent, QWidget* focusReturn) : QFrame(parent), focusReturn_(focusReturn)
{
    setObjectName(QStringLiteral("Panel1"));
    setGeometry(248, 264, BaseSize.width(), BaseSize.height());
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette boxPalette = palette();
    boxPalette.setColor(QPalette::Window, QColor(0, 255, 255));  // aqua
    setPalette(boxPalette);
    hide();

    // The field lays out its text as it is made: made alone, it does so in
    // the desktop's font, which the start has loaded already, and then in
    // its own face, not first in the window's.
    edit_ = new QLineEdit;
    edit_->setFont(GameFont(EditPixels));
    edit_->setParent(this);
    // Given a parent later, a widget stays hidden until shown: it shows
    // with the box, as one made in it would.
    edit_->show();
    // For screen readers the field lies in the board's cell it edits.
    MakeReadableField(edit_, focusReturn_);
    if (auto* board = qobject_cast<BoardView*>(focusReturn_))
        board->setCellEditor(edit_);
    edit_->setObjectName(QStringLiteral("Edit1"));
    edit_->installEventFilter(this);

    // The return arrow, drawn as the character itself.
    commitButton_ = new QPushButton(QString(QChar(0x21B5)), this);
    commitButton_->setObjectName(QStringLiteral("D4"));
    commitButton_->setFont(GameFont(16, true));
    commitButton_->setAccessibleName(QStringLiteral("Übernehmen"));
    commitButton_->installEventFilter(this);
    connect(commitButton_, &QPushButton::clicked, this, &EntryBox::commitRequested);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    commitAction_ = menu_->addAction(QStringLiteral("Übernehmen"));
    commitAction_->setObjectName(QStringLiteral("bernehmen1"));
    connect(commitAction_, &QAction::triggered, this, &EntryBox::commitRequested);

    layout_.add(edit_, QRect(8, 10, 81, 22), EditPixels);
    layout_.add(commitButton_, QRect(96, 8, 33, 25), 16, true);
    setScale(1.0);

    // The box's background and its button share the menu; the edit field
    // keeps its own.
    for (QWidget* owner : {static_cast<QWidget*>(this), static_cast<QWidget*>(commitButton_)}) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(owner, &QWidget::customContextMenuRequested, this,
                [this, owner](const QPoint& at) { menu_->popup(owner->mapToGlobal(at)); });
    }
}

void EntryBox::open(const QPoint& place, const QString& text, Selection selection)
{
    move(place);
    raise();
    show();
    const bool hadFocus = edit_->hasFocus();
    if (hadFocus) {
        edit_->setText(text);
    } else {
        // A screen reader hears of the field when it takes the focus, text
        // and all; the text changing first would be spoken in its place.
        const AccessibilitySilence silence;
        edit_->setText(text);
    }
    edit_->setFocus(Qt::OtherFocusReason);
    if (!hadFocus && selection == Selection::OnEntry)
        edit_->selectAll();
}

void EntryBox::dismiss()
{
    if (isAncestorOf(QApplication::focusWidget()) || isAncestorOf(window()->focusWidget()))
        (focusReturn_ ? focusReturn_ : parentWidget())->setFocus(Qt::OtherFocusReason);
    hide();
}

void EntryBox::setScale(qreal scale)
{
    resize(ScaledLayout::scaled(BaseSize.width(), scale), ScaledLayout::scaled(BaseSize.height(), scale));
    layout_.apply(scale);
    // Room for nine digits: the field's frame and text margins do not shrink
    // with the font.
    QFont font = edit_->font();
    const int room = TextRoom(*edit_);
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(AllDigits) > room) {
        font.setPixelSize(font.pixelSize() - 1);
        edit_->setFont(font);
    }
}

QString EntryBox::text() const
{
    return edit_->text();
}

bool EntryBox::eventFilter(QObject* watched, QEvent* event)
{
    // The field's own undo and redo keys stay the field's: the window's
    // shortcuts for the board do not take them.
    if (watched == edit_ && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
            event->accept();
            return true;
        }
    }
    // Plain Enter (either key) commits while the focus is inside the box;
    // with Shift, Ctrl or Alt held it does not.
    if ((watched == edit_ || watched == commitButton_) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers held =
            key->modifiers() &
            (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (enter && held == Qt::NoModifier) {
            emit commitRequested();
            return true;
        }
        if (key->key() == Qt::Key_Escape && held == Qt::NoModifier) {
            emit cancelRequested();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace trepix
