#include "dialogs/editordialog.h"

#include "access/announcer.h"
#include "access/boardaccessible.h"
#include "board/boardgeometry.h"
#include "board/boardview.h"
#include "dialogs/titlebar.h"
#include "enteredpuzzle.h"
#include "picturejob.h"
#include "verdictjudge.h"
#include "wording.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace trepix {

namespace {

// A verdict that takes longer than this is said to be under way.
constexpr int SlowMilliseconds = 250;
// The board's side at scale 1, with a margin.
constexpr int BoardPixels = BoardSide * BoardGeometry::BaseCellSize + 12;
constexpr qreal SmallestBoardScale = 0.4;

// A file is read no further than this.
constexpr qint64 MaxPictureBytes = 100'000'000;

// The picture files the editor reads, by their endings.
bool IsPictureFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ||
           suffix == QLatin1String("pdf");
}

// The local picture file among urls, if there is one.
QString PictureFileOf(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && IsPictureFile(url.toLocalFile()))
            return url.toLocalFile();
    return {};
}

std::vector<Cell> CellsOf(const std::vector<int>& indices)
{
    std::vector<Cell> cells;
    for (int index : indices)
        cells.push_back(Cell::OfIndex(index));
    return cells;
}

// A line as a screen reader is to say it: its dash and colon become pauses
// rather than words.
QString Spoken(QString line)
{
    return line.replace(QStringLiteral(" – "), QStringLiteral(", ")).replace(QStringLiteral(": "), QStringLiteral(", "));
}

// A line as the side shows it: "Zeile 8" is never broken between its word
// and its number.
QString Shown(const QString& line)
{
    const QByteArray utf8 = line.toUtf8();
    return QString::fromStdString(wording::KeepPlacesTogether(std::string_view(utf8.constData(), std::size_t(utf8.size()))));
}

// The verdict and a paste's error, below the buttons: the box takes the
// room left there and never claims more, however many lines it holds, so
// that no button moves or shrinks when the verdict grows or shrinks. (A
// box that followed its lines' height for its width would make the side
// squeeze the buttons once the lines outgrew the room.)
class LinesBox final : public QWidget {
public:
    using QWidget::QWidget;
    bool hasHeightForWidth() const override { return false; }
};

QPushButton* PadButton(const QString& caption, const QString& name, const QString& spoken, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(spoken);
    // The keys of the board do the same; the focus stays on the board.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

EditorDialog::EditorDialog(VerdictJudge& judge, QWidget* parent) : QDialog(parent), judge_(&judge)
{
    setObjectName(QStringLiteral("EditorDialog"));
    setWindowTitle(QStringLiteral("Rätsel eingeben"));
    board_ = DrawnBoardOf(puzzle_);

    view_ = new BoardView(board_, this);
    view_->setObjectName(QStringLiteral("EditorBoard"));
    view_->setAccessibleName(QStringLiteral("Rätsel eingeben"));
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->setCursorAlwaysShown(true);
    BoardDisplay display;
    display.showCandidates = false;
    view_->setDisplay(display);
    view_->setMinimumSize(BoardPixels / 2, BoardPixels / 2);
    view_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    view_->installEventFilter(this);
    connect(view_, &BoardView::pressed, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& at) {
        const Cell cell = view_->boardGeometry().CellAt(at);
        if (!cell.OnBoard())
            return;
        view_->setCursor(cell);
        view_->setFocus(Qt::MouseFocusReason);
        if (button == Qt::RightButton)
            ToggleBlack();
    });

    verdictLine_ = new QLabel(this);
    verdictLine_->setObjectName(QStringLiteral("EditorVerdict"));
    verdictLine_->setWordWrap(true);
    verdictLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // As wide as the side column whatever it says, so that a longer verdict
    // wraps rather than widening the column and moving the buttons.
    verdictLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    verdictLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    problemLine_ = new QLabel(this);
    problemLine_->setObjectName(QStringLiteral("EditorProblem"));
    problemLine_->setWordWrap(true);
    problemLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    problemLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    problemLine_->hide();
    doubtLine_ = new QLabel(this);
    doubtLine_->setObjectName(QStringLiteral("EditorDoubt"));
    doubtLine_->setWordWrap(true);
    doubtLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    doubtLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    doubtLine_->hide();
    auto* keys = new QLabel(QStringLiteral("Pfeiltasten: Feld wählen\n1–9: Ziffer oder Hinweis\n"
                                           "Leertaste oder #: schwarz/weiß\nEntf: Feld leeren\n"
                                           "Strg+V: Rätsel als Text oder Bild einfügen"),
                            this);
    keys->setObjectName(QStringLiteral("EditorKeys"));
    keys->setAccessibleName(QStringLiteral("Pfeiltasten wählen ein Feld, 1 bis 9 schreiben eine Ziffer oder einen "
                                           "Hinweis, Leertaste oder Raute macht es schwarz oder weiß, Entf leert es, "
                                           "Strg plus V fügt ein Rätsel als Text oder Bild ein."));

    auto* pad = new QGridLayout;
    for (int digit = 1; digit <= 9; ++digit) {
        QPushButton* button = PadButton(QString::number(digit), QStringLiteral("EditorDigit%1").arg(digit),
                                        QStringLiteral("Ziffer %1").arg(digit), this);
        connect(button, &QPushButton::clicked, this, [this, digit] { WriteDigit(digit); });
        pad->addWidget(button, (digit - 1) / 3, (digit - 1) % 3);
    }
    QPushButton* black = PadButton(QStringLiteral("Schwarz/Weiß"), QStringLiteral("EditorBlack"),
                                   QStringLiteral("Schwarz oder weiß"), this);
    connect(black, &QPushButton::clicked, this, &EditorDialog::ToggleBlack);
    pad->addWidget(black, 3, 0, 1, 2);
    QPushButton* clear = PadButton(QStringLiteral("Leeren"), QStringLiteral("EditorClear"),
                                   QStringLiteral("Feld leeren"), this);
    connect(clear, &QPushButton::clicked, this, &EditorDialog::Clear);
    pad->addWidget(clear, 3, 2);

    undoButton_ = new QPushButton(QStringLiteral("&Rückgängig"), this);
    undoButton_->setObjectName(QStringLiteral("EditorUndo"));
    redoButton_ = new QPushButton(QStringLiteral("&Wiederholen"), this);
    redoButton_->setObjectName(QStringLiteral("EditorRedo"));
    auto* paste = new QPushButton(QStringLiteral("&Einfügen"), this);
    paste->setObjectName(QStringLiteral("EditorPaste"));
    fromPicture_ = new QPushButton(QStringLiteral("Aus &Bild…"), this);
    fromPicture_->setObjectName(QStringLiteral("EditorFromPicture"));
    for (QPushButton* button : {undoButton_, redoButton_, paste, fromPicture_})
        button->setAutoDefault(false);
    connect(fromPicture_, &QPushButton::clicked, this, &EditorDialog::ChoosePicture);
    connect(undoButton_, &QPushButton::clicked, this, &EditorDialog::Undo);
    connect(redoButton_, &QPushButton::clicked, this, &EditorDialog::Redo);
    connect(paste, &QPushButton::clicked, this, &EditorDialog::Paste);

    undoAction_ = new QAction(this);
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = new QAction(this);
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    auto* pasteAction = new QAction(this);
    pasteAction->setShortcut(QKeySequence::Paste);
    for (QAction* action : {undoAction_, redoAction_, pasteAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(undoAction_, &QAction::triggered, this, &EditorDialog::Undo);
    connect(redoAction_, &QAction::triggered, this, &EditorDialog::Redo);
    connect(pasteAction, &QAction::triggered, this, &EditorDialog::Paste);

    auto* buttons = new QDialogButtonBox(this);
    play_ = buttons->addButton(QStringLiteral("&Spielen"), QDialogButtonBox::AcceptRole);
    play_->setObjectName(QStringLiteral("EditorPlay"));
    QPushButton* discard = buttons->addButton(QStringLiteral("&Verwerfen"), QDialogButtonBox::RejectRole);
    discard->setObjectName(QStringLiteral("EditorDiscard"));
    // Enter on the board is no "Spielen".
    play_->setAutoDefault(false);
    discard->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &EditorDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &EditorDialog::reject);

    // The buttons on top, the lines that change below everything that is
    // clicked: a verdict of one line or of three, or a paste's error, moves
    // no button while a player goes from a cell to a digit.
    auto* side = new QVBoxLayout;
    side->addLayout(pad);
    auto* history = new QHBoxLayout;
    history->addWidget(undoButton_);
    history->addWidget(redoButton_);
    side->addLayout(history);
    auto* reading = new QHBoxLayout;
    reading->addWidget(paste);
    reading->addWidget(fromPicture_);
    side->addLayout(reading);
    side->addWidget(keys);
    auto* lines = new LinesBox(this);
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, fontMetrics().height() / 2, 0, 0);
    verdictLine_->setParent(lines);
    problemLine_->setParent(lines);
    linesLayout->addWidget(verdictLine_);
    linesLayout->addWidget(problemLine_);
    linesLayout->addWidget(doubtLine_);
    linesLayout->addStretch(1);
    // Room for the longest verdict at the narrowest side, with an error.
    lines->setMinimumHeight(fontMetrics().lineSpacing() * 6 + fontMetrics().height() / 2);
    lines->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    side->addWidget(lines, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(view_, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    // Every line of the side fits; the verdict's longest wraps within it.
    verdictLine_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Eindeutig, mit Überlegung lösbar –")));
    ensurePolished();
    setMinimumWidth(std::max(TitleBarWidth(*this), layout->totalMinimumSize().width()));
    resize(std::max(minimumSizeHint().width(), BoardPixels * 3 / 4 + 320), BoardPixels * 3 / 4 + 60);

    slow_ = new QTimer(this);
    slow_->setSingleShot(true);
    slow_->setInterval(SlowMilliseconds);
    connect(slow_, &QTimer::timeout, this, [this] {
        if (!Judging())
            return;
        verdictLine_->setText(QStringLiteral("Wird geprüft …"));
        // A slow verdict is not waited for: the cell is said alone.
        if (!pendingCell_.isEmpty())
            Announce(this, std::exchange(pendingCell_, QString()));
    });
    connect(judge_, &VerdictJudge::judged, this, &EditorDialog::Judged);
    setAcceptDrops(true);

    view_->setFocus(Qt::OtherFocusReason);
    UpdateButtons();
    Judge();
}

EditorDialog::~EditorDialog()
{
    // The search is cancelled and the view goes before the board it shows.
    judge_->Cancel();
    if (pictures_)
        pictures_->Cancel();
    delete view_;
}

bool EditorDialog::Judging() const
{
    return judge_->Busy();
}

void EditorDialog::SetPuzzle(const trepix::Puzzle& puzzle)
{
    Change(puzzle, {});
}

void EditorDialog::Edit(const trepix::Puzzle& next)
{
    std::vector<int> doubtful = doubtful_;
    std::erase(doubtful, view_->cursor().Index());
    Change(next, std::move(doubtful));
}

void EditorDialog::Change(const trepix::Puzzle& next, std::vector<int> doubtful)
{
    problemLine_->hide();
    if (next == puzzle_ && doubtful == doubtful_)
        return;
    undo_.push_back({puzzle_, doubtful_});
    redo_.clear();
    puzzle_ = next;
    doubtful_ = std::move(doubtful);
    ShowBoard();
    Judge();
}

void EditorDialog::WriteDigit(int digit)
{
    if (digit < 1 || digit > 9)
        return;
    trepix::Puzzle next = puzzle_;
    next.shown[static_cast<std::size_t>(view_->cursor().Index())] = static_cast<std::uint8_t>(digit);
    Edit(next);
}

void EditorDialog::ToggleBlack()
{
    trepix::Puzzle next = puzzle_;
    const auto at = static_cast<std::size_t>(view_->cursor().Index());
    next.black[at] = !next.black[at];
    Edit(next);
}

void EditorDialog::Clear()
{
    trepix::Puzzle next = puzzle_;
    next.shown[static_cast<std::size_t>(view_->cursor().Index())] = 0;
    Edit(next);
}

bool EditorDialog::Undo()
{
    return Restore(undo_, redo_);
}

bool EditorDialog::Redo()
{
    return Restore(redo_, undo_);
}

bool EditorDialog::Restore(std::vector<State>& from, std::vector<State>& to)
{
    if (from.empty())
        return false;
    to.push_back({puzzle_, doubtful_});
    puzzle_ = from.back().puzzle;
    doubtful_ = from.back().doubtful;
    from.pop_back();
    ShowBoard();
    Judge();
    return true;
}

void EditorDialog::Paste()
{
    // A picture of a puzzle, or a picture file copied in a file manager,
    // before any text that comes with it.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasImage()) {
        ReadPictureImage(qvariant_cast<QImage>(data->imageData()));
        return;
    }
    if (const QString file = PictureFileOf(data); !file.isEmpty()) {
        ReadPictureFile(file);
        return;
    }
    PasteText(QGuiApplication::clipboard()->text());
}

void EditorDialog::ChoosePicture()
{
    // Qt's file dialog keeps its history in a settings file of its own when
    // it closes, and a desktop's own dialog may note the file among the
    // recent ones: the dialog is Qt's, and its settings go where nothing can
    // be written while it is open (as printing's "Als PDF speichern" does).
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null/trepix"));
    QString path;
    {
        QFileDialog dialog(this, QStringLiteral("Rätsel aus Bild lesen"));
        dialog.setObjectName(QStringLiteral("PictureFileDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(QStringLiteral("Bilder (*.png *.jpg *.jpeg *.pdf)"));
        QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QDir::homePath();
        dialog.setDirectory(folder);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().constFirst();
    }
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, config);
    if (!path.isEmpty())
        ReadPictureFile(path);
}

void EditorDialog::ReadPictureFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowProblem(QStringLiteral("Die Datei lässt sich nicht öffnen."));
        emit pictureRead();
        return;
    }
    if (file.size() > MaxPictureBytes) {
        ShowProblem(QString::fromUtf8(picturelines::TooLarge));
        emit pictureRead();
        return;
    }
    ReadPictureBytes(file.readAll());
}

void EditorDialog::ReadPictureImage(const QImage& image)
{
    if (image.isNull()) {
        ShowProblem(QString::fromUtf8(picturelines::NotPicture));
        emit pictureRead();
        return;
    }
    // Handed on as a file would be: a PNG, written with little effort.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 90);
    ReadPictureBytes(bytes);
}

void EditorDialog::ReadPictureBytes(const QByteArray& bytes)
{
    problemLine_->setText(QStringLiteral("Das Bild wird gelesen …"));
    problemLine_->setAccessibleName(problemLine_->text());
    problemLine_->show();
    fromPicture_->setEnabled(false);
    Pictures().Read(bytes);
}

bool EditorDialog::ReadingPicture() const
{
    return pictures_ && pictures_->Busy();
}

void EditorDialog::SetPictureModuleFolders(const QStringList& folders)
{
    Pictures().SetFolders(folders);
}

PictureJob& EditorDialog::Pictures()
{
    // Made with the first picture: an editor that reads none has no thread
    // pool for it.
    if (!pictures_) {
        pictures_ = new PictureJob(this);
        connect(pictures_, &PictureJob::read, this, &EditorDialog::PictureDone);
    }
    return *pictures_;
}

void EditorDialog::PictureDone(const PictureReading& reading)
{
    fromPicture_->setEnabled(true);
    if (!reading.puzzle) {
        ShowProblem(QString::fromStdString(reading.problem));
        emit pictureRead();
        return;
    }
    // Even a picture of the board as it is starts afresh with its doubts.
    Change(*reading.puzzle, reading.doubtful);
    QString said = QStringLiteral("Rätsel aus dem Bild gelesen");
    if (!doubtful_.empty())
        said += QStringLiteral(". ") + Spoken(doubtLine_->text());
    pendingCell_ = said;
    emit pictureRead();
}

void EditorDialog::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasImage() || !PictureFileOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void EditorDialog::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasImage())
        ReadPictureImage(qvariant_cast<QImage>(event->mimeData()->imageData()));
    else if (const QString file = PictureFileOf(event->mimeData()); !file.isEmpty())
        ReadPictureFile(file);
    else
        return;
    event->acceptProposedAction();
}

bool EditorDialog::PasteText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const EnteredPuzzleReading reading = ReadEnteredPuzzle(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (!reading.puzzle) {
        ShowProblem(QString::fromStdString(reading.problem));
        return false;
    }
    Change(*reading.puzzle, {});
    return true;
}

void EditorDialog::ShowProblem(const QString& line)
{
    problemLine_->setText(Shown(line));
    problemLine_->setAccessibleName(Spoken(line));
    problemLine_->show();
    Announce(this, Spoken(line));
}

void EditorDialog::ShowBoard()
{
    board_ = DrawnBoardOf(puzzle_);
    // The last verdict's cells are marked no more; its successor marks its own.
    BoardDisplay display = view_->display();
    display.flagged.clear();
    display.doubtful = CellsOf(doubtful_);
    view_->setDisplay(display);
    // The cells still in doubt, named below the verdict.
    const QString doubt = QString::fromStdString(wording::DoubtfulCellsLine(display.doubtful));
    doubtLine_->setText(Shown(doubt));
    doubtLine_->setAccessibleName(Spoken(doubt));
    doubtLine_->setVisible(!doubt.isEmpty());
    view_->showChanges();
    // The cell on the cursor as it is now, said together with the verdict
    // that follows: two lines told a moment apart would leave a screen
    // reader only the second.
    const Cell at = view_->cursor();
    pendingCell_ = CellDescription(board_, view_->shownDisplay(), at.col, at.row);
    UpdateButtons();
}

void EditorDialog::Judge()
{
    verdict_.reset();
    UpdateButtons();
    judge_->Judge(puzzle_);
    slow_->start();
}

void EditorDialog::Judged(const trepix::Puzzle& puzzle, const solver::Verdict& verdict)
{
    if (puzzle != puzzle_)
        return;
    slow_->stop();
    verdict_ = verdict;
    const QString line = QString::fromStdString(verdict.line);
    verdictLine_->setText(Shown(line));
    // The cells it names, hatched on the board: the two that clash, or
    // where two solutions differ.
    BoardDisplay display = view_->display();
    display.flagged = verdict.cells;
    view_->setDisplay(display);
    view_->showChanges();
    verdictLine_->setAccessibleName(Spoken(line));
    // The verdict is said once, not again for a change that leaves it as it
    // was; the changed cell comes first.
    QStringList said;
    if (!pendingCell_.isEmpty())
        said << std::exchange(pendingCell_, QString());
    if (line != lastSaid_) {
        lastSaid_ = line;
        said << Spoken(line);
    }
    if (!said.isEmpty())
        Announce(this, said.join(QStringLiteral(". ")));
    UpdateButtons();
}

void EditorDialog::UpdateButtons()
{
    play_->setEnabled(verdict_ && verdict_->Playable());
    undoButton_->setEnabled(!undo_.empty());
    redoButton_->setEnabled(!redo_.empty());
}

void EditorDialog::accept()
{
    if (!verdict_ || !verdict_->Playable())
        return;  // only a puzzle with exactly one solution is played
    playRef_ = PuzzleRef::Entered(puzzle_, verdict_->grade);
    playPuzzle_ = verdict_->puzzle;
    QDialog::accept();
}

void EditorDialog::FitBoard()
{
    // As the game does: the board as large as the view allows, never above
    // its classic size.
    const qreal scale =
        std::clamp(std::min(view_->width(), view_->height()) / qreal(BoardPixels), SmallestBoardScale, 1.0);
    if (!qFuzzyCompare(scale, view_->scale())) {
        view_->setScale(scale);
        view_->update();
    }
}

bool EditorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view_)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::Resize) {
        FitBoard();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held != Qt::NoModifier)
        return false;
    const QString text = key->text();
    if (text.size() == 1 && text.at(0) >= u'1' && text.at(0) <= u'9') {
        WriteDigit(text.at(0).digitValue());
        return true;
    }
    if (key->key() == Qt::Key_Space || text == QLatin1String("#")) {
        ToggleBlack();
        return true;
    }
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
        Clear();
        return true;
    }
    // The arrows move the cursor as on the game's board.
    return false;
}

}  // namespace trepix
