/*
 * Builds the school's window in one long constructor and then keeps it in step with the School
 * object, which holds the lessons, the practice position and the results. User actions arrive as
 * signals, go to the school as calls, and the Show... methods then read the school again and
 * rewrite labels, list and boards. The open lesson in lesson_ and the step in exampleStep_ are the
 * state those methods share, so they are set before anything is shown. Lines for the screen reader
 * pass through Say, which holds them back until the dialog is visible. Resizes of the two boards
 * come in through the event filter.
 */
#include "dialogs/schooldialog.h"

#include "access/announcer.h"
#include "access/boardaccessible.h"
#include "board/boardgeometry.h"
#include "board/boardview.h"
#include "board/entrybox.h"
#include "dialogs/titlebar.h"
#include "school.h"
#include "wording.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace trepix {

namespace {

// The board's edge length in pixels at scale 1.0. FitBoard divides a view's shorter side by it to
// get the scale.
constexpr int BoardPixels = BoardSide * BoardGeometry::BaseCellSize + 12;
// FitBoard goes no lower than this, even where the board's frame then reaches past the view.
constexpr qreal SmallestBoardScale = 0.35;
// Room kept for the window's frame and title bar beside the screen's edges.
constexpr int FrameAllowance = 30;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

QLabel* TextLine(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // As wide as its column whatever it says: a long sentence wraps.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter on the board opens the entry box; it presses no button.
    button->setAutoDefault(false);
    return button;
}

// The view is given its board here and at no other place. Later changes are made to that same
// object and followed by showChanges(), so the argument has to be an object that lives as long as
// the view, such as example_ or the school's practice board.
BoardView* SchoolBoard(const Board& board, const char* name, const QString& spoken, QWidget* parent)
{
    auto* view = new BoardView(board, parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setAccessibleName(spoken);
    view->setFocusPolicy(Qt::StrongFocus);
    // Two fifths of the full size is a scale of 0.4, a little above SmallestBoardScale, which
    // leaves FitBoard some steps to shrink the board until its frame fits.
    view->setMinimumSize(BoardPixels * 2 / 5, BoardPixels * 2 / 5);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return view;
}

}  // namespace

SchoolDialog::SchoolDialog(School& school, QWidget* parent) : QDialog(parent), school_(school)
{
    setObjectName(QStringLiteral("SchoolDialog"));
    setWindowTitle(QStringLiteral("Rätselschule"));

    lessons_ = new QListWidget(this);
    lessons_->setObjectName(QStringLiteral("SchoolLessons"));
    lessons_->setAccessibleName(QStringLiteral("Lektionen"));
    lessons_->setWordWrap(true);
    lessons_->setTextElideMode(Qt::ElideNone);
    // The items are made empty, one for each lesson, because ShowStates fetches them by row and
    // writes through the pointer without a check.
    for (int lesson = 0; lesson < school_.LessonCount(); ++lesson)
        lessons_->addItem(QString());
    ShowStates();
    auto* lessonsLabel = new QLabel(QStringLiteral("&Lektionen"), this);
    lessonsLabel->setBuddy(lessons_);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("SchoolTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);

    // "Idee": the idea and the worked example.
    auto* ideaPage = new QWidget(this);
    idea_ = TextLine("SchoolIdea", ideaPage);
    // example_ is still a default board here; ShowExample fills it when the first lesson opens at
    // the end of the constructor.
    exampleView_ = SchoolBoard(example_, "SchoolExampleBoard", QStringLiteral("Beispiel"), ideaPage);
    exampleText_ = TextLine("SchoolExampleText", ideaPage);
    back_ = Button(QStringLiteral("&Zurück"), "SchoolBack", ideaPage);
    forward_ = Button(QStringLiteral("&Weiter"), "SchoolForward", ideaPage);
    connect(back_, &QPushButton::clicked, this, [this] {
        exampleStep_ = std::max(0, exampleStep_ - 1);
        ShowExample();
    });
    connect(forward_, &QPushButton::clicked, this, [this] {
        // Steps run from 0 to ExampleSteps - 1, that is 0 to 4. Both buttons clamp to that range,
        // and ShowExample also disables the one that has nowhere to go.
        exampleStep_ = std::min(ExampleSteps - 1, exampleStep_ + 1);
        ShowExample();
    });
    auto* exampleSide = new QVBoxLayout;
    exampleSide->addWidget(exampleText_, 1);
    auto* walk = new QHBoxLayout;
    walk->addWidget(back_);
    walk->addWidget(forward_);
    exampleSide->addLayout(walk);
    auto* exampleRow = new QHBoxLayout;
    exampleRow->addWidget(exampleView_, 3);
    exampleRow->addLayout(exampleSide, 2);
    auto* ideaLayout = new QVBoxLayout(ideaPage);
    ideaLayout->addWidget(idea_);
    ideaLayout->addLayout(exampleRow, 1);

    // "Üben": a position on the board, with the entry box as in the game.
    auto* practicePage = new QWidget(this);
    // The area is the common parent of the board and its entry box. The box is not put in the
    // layout, so it can lie over the board at the place OpenEntryBox works out in the area's
    // coordinates.
    practiceArea_ = new QWidget(practicePage);
    practiceView_ = SchoolBoard(school_.Practice(), "SchoolPracticeBoard", QStringLiteral("Übungsstellung"),
                                practiceArea_);
    auto* areaLayout = new QVBoxLayout(practiceArea_);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(practiceView_);
    entry_ = new EntryBox(practiceArea_, practiceView_);
    practiceView_->setCellEditor(entry_->edit());
    practiceState_ = TextLine("SchoolPracticeState", practicePage);
    verdict_ = TextLine("SchoolVerdict", practicePage);
    check_ = Button(QStringLiteral("&Prüfen"), "SchoolCheck", practicePage);
    show_ = Button(QStringLiteral("Zei&gen"), "SchoolShow", practicePage);
    next_ = Button(QStringLiteral("&Nächste Stellung"), "SchoolNext", practicePage);
    connect(check_, &QPushButton::clicked, this, &SchoolDialog::Check);
    connect(show_, &QPushButton::clicked, this, &SchoolDialog::ShowLevel);
    connect(next_, &QPushButton::clicked, this, &SchoolDialog::NextPosition);
    // Mouse and keyboard both end in OpenEntryBox. A click brings no text, so the box opens with
    // the cell's notes; a key may bring the character typed, which then starts the entry.
    connect(practiceView_, &BoardView::pressed, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint& at) {
        OpenEntryBox(practiceView_->boardGeometry().CellAt(at), QString());
    });
    connect(practiceView_, &BoardView::cellActivated, this,
            [this](const Cell& at, const QString& typed) { OpenEntryBox(at, typed); });
    connect(entry_, &EntryBox::commitRequested, this, &SchoolDialog::Commit);
    // Esc closes the box alone, as in the game; the board takes the keys again.
    connect(entry_, &EntryBox::cancelRequested, this, [this] {
        entry_->dismiss();
        practiceView_->setFocus(Qt::OtherFocusReason);
    });
    auto* practiceSide = new QVBoxLayout;
    practiceSide->addWidget(practiceState_);
    practiceSide->addWidget(check_);
    practiceSide->addWidget(show_);
    practiceSide->addWidget(next_);
    practiceSide->addWidget(verdict_, 1);
    auto* practiceLayout = new QHBoxLayout(practicePage);
    practiceLayout->addWidget(practiceArea_, 3);
    practiceLayout->addLayout(practiceSide, 2);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("SchoolPages"));
    pages_->addTab(ideaPage, QStringLiteral("&Idee"));
    pages_->addTab(practicePage, QStringLiteral("Ü&ben"));
    // Connected after both pages are in, because adding the first tab already emits currentChanged
    // and would move the focus during construction.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        // The keys go where the page is used: the board, or the walk.
        if (page == 1) {
            // Page 1 is "Üben", the second tab added. Showing the position anew also takes away a
            // tip left on the board, so a level shown earlier is gone after a visit to the other
            // page.
            ShowPosition();
            practiceView_->setFocus(Qt::OtherFocusReason);
            Say(practiceState_->text());
        } else {
            forward_->setFocus(Qt::OtherFocusReason);
        }
    });

    auto* buttons = new QDialogButtonBox(this);
    wholeButton_ = buttons->addButton(QStringLiteral("Ganzes &Rätsel"), QDialogButtonBox::AcceptRole);
    wholeButton_->setObjectName(QStringLiteral("SchoolWhole"));
    QPushButton* close = buttons->addButton(QStringLiteral("&Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("SchoolClose"));
    for (QPushButton* button : {wholeButton_, close})
        button->setAutoDefault(false);
    connect(wholeButton_, &QPushButton::clicked, this, [this] {
        // Set before accept(), since whoever waits for the dialog may read WholePuzzleLesson() as
        // soon as it ends. On every other way out whole_ stays empty.
        whole_ = lesson_;
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(lessonsLabel);
    left->addWidget(lessons_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(title_);
    right->addWidget(pages_, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    // Installed before the dialog is first laid out and shown, so the first resize of each board
    // already sets its scale.
    exampleView_->installEventFilter(this);
    practiceView_->installEventFilter(this);
    // OpenLesson touches the entry box, the labels and both boards, so this connection has to come
    // after they are made. It also has to come before the first row is chosen below, which is what
    // opens the first lesson.
    connect(lessons_, &QListWidget::currentRowChanged, this, [this](int row) { OpenLesson(row); });

    // Applies style and font now; otherwise the widths below could be measured with a font the
    // dialog does not end up using.
    ensurePolished();
    // The column is as wide as this sample text in the dialog's own font, so it grows with a
    // larger font.
    lessons_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Füllungen einer ganzen Zeile oder")));
    setMinimumWidth(std::max(TitleBarWidth(*this), layout->totalMinimumSize().width()));
    // A screen of 1024 x 600 holds it whole, with its frame.
    QSize size(std::max(minimumSizeHint().width(), 960), 540);
    // Without a parent there is no screen to measure against: the size stays as it is and the
    // placing is left to the window system.
    if (const QScreen* screen = parent ? parent->screen() : nullptr) {
        const QRect room = screen->availableGeometry();
        // With 1024 x 600 available the limit is 994 x 540, and 960 x 540 stays as it is. With 800
        // x 600 the width is cut to 770, unless the minimum is larger: the minimum is applied last
        // and wins over the screen.
        size = size.boundedTo(room.size() - QSize(FrameAllowance, FrameAllowance * 2)).expandedTo(minimumSizeHint());
        // Centred over the game, but inside the screen with its title bar: a
        // dialog centred over a game lower down would reach past the bottom.
        const QPoint centre = parent->window()->frameGeometry().center();
        // std::clamp needs a lower bound no greater than the upper one, which the inner max
        // ensures when the dialog is wider than the room. Example: room 0 to 1023 and width 960
        // allow x from 0 to 63; a game centred at 200 gives 200 - 480 = -280, so x becomes 0.
        const int x = std::clamp(centre.x() - size.width() / 2, room.left(),
                                 std::max(room.left(), room.right() - size.width()));
        const int y = std::clamp(centre.y() - size.height() / 2, room.top() + FrameAllowance,
                                 std::max(room.top() + FrameAllowance, room.bottom() - size.height()));
        move(x, y);
    }
    resize(size.expandedTo(minimumSizeHint()));

    // The row change opens the lesson through the connection above. It comes before the focus,
    // because a list that gets the focus without a current item may choose one itself.
    if (school_.LessonCount() > 0)
        lessons_->setCurrentRow(0);
    lessons_->setFocus(Qt::OtherFocusReason);
}

// Writes the text of each row again from the school. Called whenever a state may have changed: at
// the start, after a check and after a level was shown. It relies on the list having one item for
// each lesson.
void SchoolDialog::ShowStates()
{
    for (int lesson = 0; lesson < school_.LessonCount(); ++lesson) {
        QListWidgetItem* item = lessons_->item(lesson);
        // The title and the state are filled in by one arg() call, so a percent sign followed by a
        // digit inside a title is not taken for a place to fill.
        const QString text = QStringLiteral("%1. %2\n%3")
                                 .arg(lesson + 1)
                                 .arg(school_.Title(lesson), school_.StateText(lesson));
        item->setText(text);
        // The spoken text leaves out the number and the line break that the visible text has.
        item->setData(Qt::AccessibleTextRole,
                      QStringLiteral("%1, %2").arg(school_.Title(lesson), school_.StateText(lesson)));
    }
}

// Switches every part of the dialog to one lesson. lesson_ is set and the school opened first,
// because ShowExample and ShowPosition read both. The walk goes back to step 0 and the old verdict
// is cleared, as they belong to the lesson left behind.
void SchoolDialog::OpenLesson(int lesson)
{
    // The list reports row -1 when it has no current item.
    if (lesson < 0 || lesson >= school_.LessonCount())
        return;
    lesson_ = lesson;
    // An entry still open belongs to a cell of the old position, so it is dropped and not entered.
    entry_->dismiss();
    school_.Open(lesson);
    title_->setText(QStringLiteral("Lektion %1. %2").arg(lesson + 1).arg(school_.Title(lesson)));
    idea_->setText(school_.Idea(lesson));
    exampleStep_ = 0;
    verdict_->clear();
    ShowExample();
    ShowPosition();
    Say(QStringLiteral("%1, %2. %3").arg(school_.Title(lesson), school_.StateText(lesson), school_.Idea(lesson)));
}

// Turns exampleStep_ into board, tip and text. With three levels, step 0 is the bare board, steps
// 1 to 3 use levels[0] to levels[2], and step 4 shows the board with the step made. The board is
// fetched anew each time, so that going back from step 4 undoes the step.
void SchoolDialog::ShowExample()
{
    const BoardTip& tip = school_.ExampleTip(lesson_);
    QString text;
    if (exampleStep_ == 0) {
        example_ = school_.ExampleBoard(lesson_);
        exampleView_->setTip(std::nullopt);
        text = QStringLiteral("Das Beispiel ist eine Stellung aus einem Rätsel, mit den Kandidaten, die ein "
                              "sorgfältiger Spieler notiert hat. Weiter zeigt, wohin man schaut.");
    } else if (exampleStep_ <= tip.LevelCount()) {
        example_ = school_.ExampleBoard(lesson_);
        const TipLevel& level = tip.levels[static_cast<std::size_t>(exampleStep_ - 1)];
        exampleView_->setTip(level, tip.kind);
        text = QStringLiteral("Stufe %1 von %2. %3").arg(exampleStep_).arg(tip.LevelCount()).arg(Utf8(level.sentence));
    } else {
        // This branch takes the last level's sentence, so a tip needs at least one level.
        example_ = school_.ExampleMade(lesson_);
        exampleView_->setTip(std::nullopt);
        text = QStringLiteral("Der Schritt ist gemacht. %1").arg(Utf8(tip.levels.back().sentence));
    }
    exampleText_->setText(text);
    back_->setEnabled(exampleStep_ > 0);
    forward_->setEnabled(exampleStep_ < ExampleSteps - 1);
    exampleView_->showChanges();
    // Step 0 is silent: when a lesson opens, OpenLesson speaks title, state and idea in one line,
    // and a second line here would compete with it.
    if (exampleStep_ > 0)
        Say(text);
}

// Redraws the practice board without a tip and writes the position's number and the streak.
// ShowLevel must not call it after setting its tip, for the tip would vanish at once. The verdict
// is left alone, so Check can set it first.
void SchoolDialog::ShowPosition()
{
    practiceView_->setTip(std::nullopt);
    practiceView_->showChanges();
    const int streak = school_.Streak(lesson_);
    practiceState_->setText(QStringLiteral("Stellung %1 von %2, %3 richtig hintereinander. Mach den nächsten "
                                           "Schritt auf dem Brett und prüfe ihn dann.")
                                .arg(school_.PositionNumber())
                                .arg(school_.PositionCount(lesson_))
                                .arg(streak));
}

// Judges what has been entered on the board so far; text still in the entry box is dropped. The
// list and the position line are rewritten after the school's Check(), since that call may change
// the lesson's state and the streak.
void SchoolDialog::Check()
{
    entry_->dismiss();
    const SchoolVerdict verdict = school_.Check();
    QString text = verdict.text;
    // A problem with saving goes below the verdict, on its own line, and is spoken along with it.
    if (!school_.SaveProblem().isEmpty())
        text += QStringLiteral("\n") + school_.SaveProblem();
    verdict_->setText(text);
    ShowStates();
    ShowPosition();
    // The board takes the keys again, to put right or to go on.
    practiceView_->setFocus(Qt::OtherFocusReason);
    Say(text);
    // Spoken as a second line, with the state read after the check, so that the listener hears the
    // new one.
    if (verdict.passedNow)
        Say(QStringLiteral("%1: %2").arg(school_.Title(lesson_), school_.StateText(lesson_)));
}

// Show() comes first: the level's number and the tip's kind are read after it, so that sentence,
// number and marks on the board agree. The sentence takes the verdict's place.
void SchoolDialog::ShowLevel()
{
    entry_->dismiss();
    const TipLevel& level = school_.Show();
    practiceView_->setTip(level, school_.PracticeTip().kind);
    practiceView_->showChanges();
    const QString text = QStringLiteral("Stufe %1 von %2. %3")
                             .arg(school_.ShownLevel())
                             .arg(school_.PracticeTip().LevelCount())
                             .arg(Utf8(level.sentence));
    verdict_->setText(text);
    ShowStates();
    practiceView_->setFocus(Qt::OtherFocusReason);
    Say(text);
}

// The school moves on before the labels are written, because ShowPosition reads the position's
// number from it and the spoken line is taken from the finished label.
void SchoolDialog::NextPosition()
{
    entry_->dismiss();
    school_.Next();
    verdict_->clear();
    ShowPosition();
    practiceView_->setFocus(Qt::OtherFocusReason);
    Say(practiceState_->text());
}

// Opens the entry box over a cell, if that cell is open for entries. Typed text starts a fresh
// entry; without it the box holds the cell's present notes to edit.
void SchoolDialog::OpenEntryBox(const Cell& at, const QString& typed)
{
    if (!school_.Practice().IsOpen(at.col, at.row))
        return;
    // Kept for Commit, whose signal does not say which cell the box stands over.
    entryCell_ = at;
    practiceView_->setCursor(at);
    const BoardGeometry geometry = practiceView_->boardGeometry();
    // cellRect() counts from the view's corner but the box is placed in practiceArea_, so the
    // view's position is added.
    const QRect cell = geometry.cellRect(at.col, at.row).translated(practiceView_->pos());
    // The box stays readable on a small board: at a board scale of 0.4 it is drawn at 0.6, at 0.8
    // it follows the board. The scale is set before the box's size is used to place it.
    entry_->setScale(std::max(practiceView_->scale(), 0.6));
    const QPoint place = geometry.entryBoxPlace(cell, entry_->size(), practiceArea_->size());
    entry_->edit()->setAccessibleName(
        CellDescription(school_.Practice(), practiceView_->display(), at.col, at.row));
    if (!typed.isEmpty()) {
        entry_->open(place, typed, EntryBox::Selection::None);
        return;
    }
    entry_->open(place, QString::fromLatin1(school_.Practice().Notes[at.col][at.row]));
}

// Hands the text to the school for the cell kept in entryCell_ and redraws if the school took it.
// An empty text is not handed on, so emptying the box leaves the cell as it was. The board gets
// the focus back in either case.
void SchoolDialog::Commit()
{
    entry_->dismiss();
    // Read after dismiss(), so the box has to keep its text when it closes.
    const QString text = entry_->text();
    if (!text.isEmpty() && school_.CommitEntry(entryCell_.col, entryCell_.row, text.toLatin1().toStdString()))
        practiceView_->showChanges();
    practiceView_->setFocus(Qt::OtherFocusReason);
}

// Sets the view's scale from its shorter side: a view half as wide as BoardPixels gives 0.5, a
// larger one than BoardPixels stays at 1.0. The loop then takes off 0.01 at a time; the max()
// makes it land exactly on the smallest scale, where the condition ends it.
void SchoolDialog::FitBoard(BoardView* view)
{
    // As the game does: the board as large as the view allows, never above
    // its classic size.
    qreal scale = std::clamp(std::min(view->width(), view->height()) / qreal(BoardPixels), SmallestBoardScale, 1.0);
    // The board's frame whole inside the view, a step smaller where it
    // would touch an edge.
    while (scale > SmallestBoardScale && !view->rect().contains(BoardGeometry(view->size(), scale).frameRect()))
        scale = std::max(SmallestBoardScale, scale - 0.01);
    // A resize that leaves the scale as it was causes no extra repaint. The fuzzy comparison works
    // here because the new scale is at least 0.35, far from zero.
    if (!qFuzzyCompare(scale, view->scale())) {
        view->setScale(scale);
        view->update();
    }
}

// Watches both boards for a change of size. The event is passed on afterwards, so the view still
// handles its own resize. The cast holds because the two pointers compared are both BoardViews.
bool SchoolDialog::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == exampleView_ || watched == practiceView_) && event->type() == QEvent::Resize)
        FitBoard(static_cast<BoardView*>(watched));
    return QDialog::eventFilter(watched, event);
}

void SchoolDialog::Say(const QString& line)
{
    // Before the dialog is on screen a screen reader would not hear it: the
    // line waits for the dialog to show.
    if (!isVisible()) {
        // One line is kept, the latest: a further call before the dialog shows replaces it. The
        // lesson opened by the constructor leaves its introduction here.
        pendingLine_ = line;
        return;
    }
    // Read as it is meant: no punctuation named aloud.
    Announce(this, QString::fromStdString(wording::SpokenText(line.toStdString())));
}

void SchoolDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The zero timer lets the pending show work finish before the line is spoken. The exchange
    // empties the store first, so a later show does not repeat the line; should the dialog be
    // hidden again by then, Say puts it back. With this as context, the call lapses if the dialog
    // is destroyed.
    if (!pendingLine_.isEmpty())
        QTimer::singleShot(0, this, [this] { Say(std::exchange(pendingLine_, QString())); });
}

}  // namespace trepix
