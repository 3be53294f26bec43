#include "utrepix.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStaticText>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <array>
#include <optional>

namespace trepix {

const char* const RulesLines[21] = {
    "Es gibt weiße \"Straßen\" ",
    "aus bis zu neun Feldern. ",
    "In ihnen werden ",
    "aufeinanderfolgende Ziffern ",
    "eingetragen, allerdings nicht ",
    "unbedingt in der natürlichen ",
    "Reihenfolge. ",
    "",
    "Weiße Ziffern auf schwarzen ",
    "Feldern besagen, dass sie ",
    "selbst in der jeweiligen Zeile ",
    "oder Spalte nicht vorkommen ",
    "dürfen.",
    "",
    "Im 9x9-Quadrat sind in jeder ",
    "Zeile und in jeder Spalte die ",
    "Ziffern verschieden.",
    "",
    "Die freien Felder sind mit ",
    "der Maus anzuklicken und ",
    "der Wert einzutragen.",
};

QPoint EntryBoxPlace(const QRect& cell, const QSize& box, const QSize& area)
{
    // With a box 41 high: 21 pixels left of the cell, 55 below its top.
    int left = cell.left() - 21;
    int top = cell.top() + 2 * Tftrepix::CellSize - box.height() - 40;
    // At the right-most column and the bottom row the box would stick out
    // and hide its commit button: keep it wholly inside.
    left = std::min(left, area.width() - box.width());
    top = std::min(top, area.height() - box.height());
    return {left, top};
}

// The surface the board is drawn on. It hands its paint requests to the
// window, which owns the drawing.
class PaintBox final : public QWidget {
public:
    explicit PaintBox(Tftrepix& owner, QWidget* parent) : QWidget(parent), owner_(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, owner_.RenderBoard(size(), devicePixelRatioF()));
    }

    // Any button opens the entry box; a double click counts as a second press.
    void mousePressEvent(QMouseEvent* event) override
    {
        owner_.pb1MouseDown(event->button(), event->modifiers(), qFloor(event->position().x()),
                            qFloor(event->position().y()));
    }

private:
    Tftrepix& owner_;
};

namespace {

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor Gray(128, 128, 128);
const QColor Navy(0, 0, 128);
const QColor Yellow(255, 255, 0);
const QColor Aqua(0, 255, 255);

constexpr int DigitPoints = 34;
constexpr int CandidatePoints = 9;
constexpr int CandidateSlot = 16;  // candidates sit in a 3 x 3 pattern of 16-pixel slots
constexpr int CandidateInset = 5;
constexpr int FrameWidth = 3;

// The game's face: "Verdana", or the nearest sans-serif face where it is
// missing. Heights are character heights in pixels.
QFont GameFont(int pixelHeight, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// Point sizes follow the screen's resolution: 34 points are 45 pixels at 96
// dots per inch.
int PointsToPixels(int points, int dotsPerInch)
{
    return std::max(1, (points * dotsPerInch + 36) / 72);
}

QFrame* WhitePanel(const char* name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, White);
    panel->setPalette(palette);
    return panel;
}

QPushButton* Button(const char* name, const QString& caption, const QRect& place, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    return button;
}

QCheckBox* CheckBox(const char* name, const QString& caption, const QRect& place, bool ticked,
                    QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setChecked(ticked);
    return box;
}

// One face of the board with its metrics and the ten digits laid out once:
// shaping text is the dearest part of a paint, and almost every text on the
// board is a single digit.
struct BoardFace {
    BoardFace(int pixelHeight, QPaintDevice* device)
        : font(GameFont(pixelHeight)), metrics(font, device)
    {
        for (int d = 0; d <= 9; ++d) {
            const QString text(QChar(u'0' + d));
            digits[d].setText(text);
            digits[d].setTextFormat(Qt::PlainText);
            digits[d].prepare(QTransform(), font);
            widths[d] = metrics.horizontalAdvance(text);
        }
    }
    QFont font;
    QFontMetrics metrics;
    std::array<QStaticText, 10> digits;
    std::array<int, 10> widths;
};

// Writes one character with its top-left corner at (x, y) in the face, which
// the painter must have set, on an opaque box of the text's extent when a
// fill colour is given.
void WriteText(QPainter& painter, const BoardFace& face, int x, int y, char ch, const QColor& colour,
               const std::optional<QColor>& fill)
{
    const bool digit = ch >= '0' && ch <= '9';
    const QString text = QString(QLatin1Char(ch));
    const int width = digit ? face.widths[ch - '0'] : face.metrics.horizontalAdvance(text);
    if (fill)
        painter.fillRect(QRect(x, y, width, face.metrics.height()), *fill);
    painter.setPen(colour);
    if (digit)
        painter.drawStaticText(QPoint(x, y), face.digits[ch - '0']);
    else
        painter.drawText(x, y + face.metrics.ascent(), text);
}

// The horizontal extent of one character in the face.
int TextWidth(const BoardFace& face, char ch)
{
    return ch >= '0' && ch <= '9' ? face.widths[ch - '0']
                                  : face.metrics.horizontalAdvance(QString(QLatin1Char(ch)));
}

// The congratulation, centred on the screen rather than on the window.
class CongratulationBox final : public QMessageBox {
public:
    explicit CongratulationBox(QWidget* parent) : QMessageBox(parent) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const QScreen* shown = screen() ? screen() : QApplication::primaryScreen();
        if (shown) {
            QRect place(QPoint(0, 0), size());
            place.moveCenter(shown->geometry().center());
            move(place.topLeft());
        }
    }
};

}  // namespace

Tftrepix::Tftrepix(const PuzzleList& list, RandomSource& random, TimeSource& time,
                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      game_(list, random),
      time_(time)
{
    setObjectName(QStringLiteral("ftrepix"));
    setWindowTitle(QStringLiteral("Trepix"));
    QFont formFont;
    formFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    formFont.setStyleHint(QFont::SansSerif);
    formFont.setPixelSize(11);
    setFont(formFont);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);

    BuildControls();
    SetTabOrder();
    FormCreate();
}

Tftrepix::~Tftrepix() = default;

void Tftrepix::BuildControls()
{
    P9 = WhitePanel("P9", this);
    P9->setGeometry(0, 0, ClientWidth, ClientHeight);
    P3 = WhitePanel("P3", P9);
    P3->setGeometry(0, 0, ClientWidth, ClientHeight);
    P10 = WhitePanel("P10", P3);
    P10->setGeometry(0, 0, SidePanelWidth, ClientHeight);
    P10->setFont(GameFont(13));

    pb1 = new PaintBox(*this, P3);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setGeometry(SidePanelWidth, 0, ClientWidth - SidePanelWidth, ClientHeight);

    L7 = new QLabel(QStringLiteral("00:00:00"), P10);
    L7->setObjectName(QStringLiteral("L7"));
    L7->setFont(GameFont(13, true));
    // Like the old label, it grows to fit its caption should the face be wider.
    L7->setGeometry(64, 62, std::max(64, L7->fontMetrics().horizontalAdvance(L7->text())), 16);

    M1 = new QPlainTextEdit(P10);
    M1->setObjectName(QStringLiteral("M1"));
    M1->setGeometry(8, 88, 193, 313);
    M1->setFrameShape(QFrame::NoFrame);
    M1->setFont(GameFont(12));
    M1->setFocusPolicy(Qt::ClickFocus);
    M1->setTabChangesFocus(true);
    M1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    M1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    M1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette memoPalette = M1->palette();
    memoPalette.setColor(QPalette::Base, White);
    M1->setPalette(memoPalette);
    QStringList rules;
    for (const char* line : RulesLines)
        rules << QString::fromUtf8(line);
    M1->setPlainText(rules.join(QLatin1Char('\n')));

    D2 = Button("D2", QStringLiteral("Neues Spiel"), QRect(40, 24, 113, 25), P10);
    D5 = Button("D5", QStringLiteral("Hilfe geben"), QRect(40, 400, 113, 25), P10);
    D1 = Button("D1", QStringLiteral("Feld ausfüllen"), QRect(40, 432, 113, 25), P10);
    CB1 = CheckBox("CB1", QStringLiteral("korrekte Einträge"), QRect(32, 472, 137, 17), false, P10);
    CB2 = CheckBox("CB2", QStringLiteral("mögliche Werte"), QRect(32, 494, 129, 17), true, P10);
    D6 = Button("D6", QStringLiteral("Lösung zeigen"), QRect(40, 520, 113, 25), P10);

    Panel1 = new QFrame(P3);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(248, 264, 137, 41);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setAutoFillBackground(true);
    QPalette boxPalette = Panel1->palette();
    boxPalette.setColor(QPalette::Window, Aqua);
    Panel1->setPalette(boxPalette);
    Panel1->hide();
    BuildEntryBox();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(ClockInterval);

    connect(D2, &QPushButton::clicked, this, [this] { D2Click(); });
    connect(D5, &QPushButton::clicked, this, [this] { D5Click(); });
    connect(D1, &QPushButton::clicked, this, [this] { D1Click(); });
    connect(D6, &QPushButton::clicked, this, [this] { D6Click(); });
    connect(CB1, &QCheckBox::clicked, this, [this] { CB1Click(); });
    connect(CB2, &QCheckBox::clicked, this, [this] { pb1Paint(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void Tftrepix::BuildEntryBox()
{
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 10, 81, 22);
    Edit1->setFont(GameFont(12));
    Edit1->installEventFilter(this);

    // The return arrow, drawn as the character itself.
    D4 = new QPushButton(QString(QChar(0x21B5)), Panel1);
    D4->setObjectName(QStringLiteral("D4"));
    D4->setGeometry(96, 8, 33, 25);
    D4->setFont(GameFont(16, true));
    D4->installEventFilter(this);
    connect(D4, &QPushButton::clicked, this, [this] { D4Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    bernehmen1 = PopupMenu1->addAction(QStringLiteral("Übernehmen"));
    bernehmen1->setObjectName(QStringLiteral("bernehmen1"));
    connect(bernehmen1, &QAction::triggered, this, [this] { D4Click(); });

    // The box's background and its button share the menu; the edit field
    // keeps its own.
    for (QWidget* owner : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(D4)}) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(owner, &QWidget::customContextMenuRequested, this, [this, owner](const QPoint& at) {
            PopupMenu1->popup(owner->mapToGlobal(at));
        });
    }
}

bool Tftrepix::eventFilter(QObject* watched, QEvent* event)
{
    // Plain Enter (either key) commits while the focus is inside the box;
    // with Shift, Ctrl or Alt held it does not.
    if ((watched == Edit1 || watched == D4) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers held =
            key->modifiers() &
            (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (enter && held == Qt::NoModifier) {
            D4Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tftrepix::SetTabOrder()
{
    const QList<QWidget*> order = {CB1, CB2, D2, D5, D1, D6, Edit1, D4};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Tftrepix::FormCreate()
{
    setFixedSize(ClientWidth, ClientHeight);
    game_.LastPuzzle = -1;
    game_.Busy = false;
    // The random source arrives seeded; the window only centres itself.
    if (const QScreen* primary = QApplication::primaryScreen()) {
        QRect place(QPoint(0, 0), size());
        place.moveCenter(primary->geometry().center());
        move(place.topLeft());
    }
}

bool Tftrepix::event(QEvent* event)
{
    // The first game starts when the window first becomes the active one;
    // later activations (after a message box, a switch to another program)
    // start nothing.
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        activatedOnce_ = true;
        const bool handled = QWidget::event(event);
        FormActivate();
        return handled;
    }
    return QWidget::event(event);
}

void Tftrepix::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without a window manager nobody hands out the focus: ask for it, so
    // the first game starts on a bare X server too.
    if (!shownOnce_ && !event->spontaneous()) {
        shownOnce_ = true;
        activateWindow();
    }
}

void Tftrepix::FormActivate()
{
    D2Click();
}

void Tftrepix::closeEvent(QCloseEvent* event)
{
    FormClose(event);
}

void Tftrepix::FormClose(QCloseEvent* event)
{
    // An open entry box is closed first, without storing its text; only the
    // next attempt closes the window.
    if (EntryBoxShown()) {
        HideEntryBox();
        event->ignore();
        return;
    }
    event->accept();
}

bool Tftrepix::EntryBoxShown() const
{
    return !Panel1->isHidden();
}

void Tftrepix::HideEntryBox()
{
    // The focus falls back on the board's panel, as when the window has no
    // control focused: a later Space or Enter then presses nothing.
    if (Panel1->isAncestorOf(QApplication::focusWidget()) || Panel1->isAncestorOf(focusWidget()))
        P3->setFocus(Qt::OtherFocusReason);
    Panel1->hide();
}

void Tftrepix::D2Click()
{
    if (!game_.StartNewGame())
        return;
    StartClock();
    pb1Paint();
}

// The entry box

void Tftrepix::pb1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    const CellPos at = CellAt(x, y);
    if (game_.board.IsOpen(at.col, at.row)) {
        selCol_ = at.col;
        selRow_ = at.row;
        const QRect cell(pb1->x() + BoardLeft() + (at.col - 1) * CellSize,
                         pb1->y() + BoardTop() + (at.row - 1) * CellSize, CellSize, CellSize);
        Panel1->move(EntryBoxPlace(cell, Panel1->size(), P3->size()));
        Panel1->raise();
        Panel1->show();
        // Coming from elsewhere the focus selects the whole text, so typing
        // replaces the notes; moving on from cell to cell it does not.
        const bool hadFocus = Edit1->hasFocus();
        const std::string& notes = game_.board.Notes[at.col][at.row];
        Edit1->setText(QString::fromLatin1(notes.data(), static_cast<qsizetype>(notes.size())));
        Edit1->setFocus(Qt::OtherFocusReason);
        if (!hadFocus)
            Edit1->selectAll();
    }
    pb1Paint();
}

void Tftrepix::D4Click()
{
    HideEntryBox();
    const QString text = Edit1->text();
    if (!text.isEmpty())
        CommitEntry(text);
    pb1Paint();
}

bool Tftrepix::CommitEntry(const QString& text)
{
    // Notes are single-byte text; a character beyond Latin-1 becomes '?'.
    const QByteArray bytes = text.toLatin1();
    return game_.board.CommitEntry(selCol_, selRow_,
                                   std::string_view(bytes.constData(),
                                                    static_cast<std::size_t>(bytes.size())));
}

// The aids

void Tftrepix::D1Click()
{
    game_.FillOneCell();
    ApplyPenalty(PenaltyFillOneCell);  // also when no cell was filled
    pb1Paint();
}

void Tftrepix::D5Click()
{
    game_.EliminateCandidates();
    ApplyPenalty(PenaltyEliminate);
    pb1Paint();
}

void Tftrepix::D6Click()
{
    // Stopped first: the revealed board brings no congratulation.
    StopClock();
    game_.RevealSolution();
    pb1Paint();
}

void Tftrepix::CB1Click()
{
    if (CB1->isChecked())
        ApplyPenalty(PenaltyShowCorrect);
    pb1Paint();
}

// The clock

void Tftrepix::StartClock()
{
    startTime_ = time_.Now();
    Timer1->start();
}

void Tftrepix::StopClock()
{
    Timer1->stop();
}

bool Tftrepix::ClockRunning() const
{
    return Timer1->isActive();
}

void Tftrepix::ApplyPenalty(double days)
{
    startTime_ -= days;
}

void Tftrepix::Timer1Timer()
{
    L7->setText(QString::fromStdString(FormatElapsed(time_.Now() - startTime_)));
}

// The board

int Tftrepix::BoardLeft() const
{
    return (pb1->width() - BoardSide) / 2;
}

int Tftrepix::BoardTop() const
{
    return (pb1->height() - BoardSide) / 2 - 5;
}

CellPos Tftrepix::CellAt(int x, int y) const
{
    const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    return {floorDiv(x - BoardLeft(), CellSize) + 1, floorDiv(y - BoardTop(), CellSize) + 1};
}

void Tftrepix::pb1Paint()
{
    // Drawn now, not later: the completion test below runs with the board
    // already on screen.
    pb1->repaint();
    CompletionTest();
}

void Tftrepix::CompletionTest()
{
    if (!game_.board.IsSolved())
        return;
    const bool wasRunning = ClockRunning();
    StopClock();
    // The clock is stopped before the message opens, so the message comes
    // once per solved game.
    if (wasRunning)
        Congratulate();
}

std::unique_ptr<QMessageBox> Tftrepix::MakeCongratulationBox(QWidget* parent)
{
    auto box = std::make_unique<CongratulationBox>(parent);
    box->setWindowTitle(QStringLiteral("Trepix"));
    box->setText(QStringLiteral("Gratulation! Aufgabe wurde erfolgreich gelöst!"));
    box->setIcon(QMessageBox::NoIcon);
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

void Tftrepix::Congratulate()
{
    const auto box = MakeCongratulationBox(this);
    box->exec();
}

QImage Tftrepix::RenderBoard(const QSize& size, qreal devicePixelRatio) const
{
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(White);
    QPainter painter(&image);
    DrawBoard(painter, size);
    return image;
}

// The two faces of the board, for one screen resolution and one paint device
// resolution; kept from paint to paint while both stay the same.
struct Tftrepix::BoardFonts {
    BoardFonts(int dotsPerInch, QPaintDevice* device)
        : dotsPerInch(dotsPerInch),
          deviceDotsPerInch(device->logicalDpiY()),
          digit(PointsToPixels(DigitPoints, dotsPerInch), device),
          candidate(PointsToPixels(CandidatePoints, dotsPerInch), device)
    {
    }
    int dotsPerInch;
    int deviceDotsPerInch;
    BoardFace digit;
    BoardFace candidate;
};

const Tftrepix::BoardFonts& Tftrepix::Fonts(QPaintDevice* device) const
{
    const int dpi = pb1->logicalDpiY();
    if (!boardFonts_ || boardFonts_->dotsPerInch != dpi ||
        boardFonts_->deviceDotsPerInch != device->logicalDpiY())
        boardFonts_ = std::make_unique<BoardFonts>(dpi, device);
    return *boardFonts_;
}

void Tftrepix::DrawBoard(QPainter& painter, const QSize& size) const
{
    const bool showCorrect = CB1->isChecked();
    const BoardFonts& fonts = Fonts(painter.device());
    const int left = (size.width() - BoardSide) / 2;
    const int top = (size.height() - BoardSide) / 2 - 5;
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
            DrawCell(painter, fonts, c, r, left + (c - 1) * CellSize, top + (r - 1) * CellSize,
                     showCorrect);

    // The navy frame: three pixels centred on the line one pixel outside
    // the board, so it covers the board's outermost outline.
    const QRect outer(left - 2, top - 2, BoardSide + 5, BoardSide + 5);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), FrameWidth), Navy);
    painter.fillRect(QRect(outer.left(), outer.bottom() - FrameWidth + 1, outer.width(), FrameWidth),
                     Navy);
    painter.fillRect(QRect(outer.left(), outer.top(), FrameWidth, outer.height()), Navy);
    painter.fillRect(QRect(outer.right() - FrameWidth + 1, outer.top(), FrameWidth, outer.height()),
                     Navy);
}

void Tftrepix::DrawCell(QPainter& painter, const BoardFonts& fonts, int col, int row, int left,
                        int top, bool showCorrect) const
{
    const Board& board = game_.board;
    const int solution = board.Solution[col][row];
    const int kind = board.Kind[col][row];
    const std::string& notes = board.Notes[col][row];

    const bool black = solution == 0 || kind == ckBlackClue;
    std::optional<QColor> fill = black ? Black : White;
    QColor text = black ? White : kind == ckGiven ? Navy : Black;

    // A 69-pixel square with a one-pixel gray outline; neighbours share it.
    painter.fillRect(QRect(left, top, CellSize + 1, CellSize + 1), Gray);
    painter.fillRect(QRect(left + 1, top + 1, CellSize - 1, CellSize - 1), *fill);

    if (showCorrect) {
        if (board.Entry[col][row] == solution && kind == ckFree) {
            fill = Yellow;
            text = Black;
        } else {
            fill.reset();  // text goes straight onto the cell
        }
    }

    const auto writeCentred = [&](char ch) {
        const BoardFace& face = fonts.digit;
        painter.setFont(face.font);
        WriteText(painter, face, left + CellSize / 2 - TextWidth(face, ch) / 2,
                  top + CellSize / 2 - face.metrics.height() / 2, ch, text, fill);
    };

    if (kind > ckFree) {
        writeCentred(static_cast<char>('0' + solution));
    } else if (notes.size() == 1) {
        writeCentred(notes[0]);
    } else if (solution > 0 && CB2->isChecked()) {
        painter.setFont(fonts.candidate.font);
        for (int n = 1; n <= 9; ++n) {
            const char digit = static_cast<char>('0' + n);
            if (notes.find(digit) == std::string::npos)
                continue;
            WriteText(painter, fonts.candidate, left + CandidateInset + (n - 1) % 3 * CandidateSlot,
                      top + CandidateInset + (n - 1) / 3 * CandidateSlot, digit, text, fill);
        }
    }
}

}  // namespace trepix
