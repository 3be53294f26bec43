#include "dialogs/besttimesdialog.h"

#include "besttimes.h"
#include "codetext.h"
#include "grades.h"
#include "dialogs/titlebar.h"
#include "look/palettes.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

namespace trepix {

QString gradeName(int grade)
{
    return QString::fromUtf8(GradeName(grade));
}

QString solvedGradeName(int grade)
{
    return grade == NoGrade ? QStringLiteral("nur mit Probieren") : gradeName(grade);
}

QString formatBestTime(qint64 milliseconds)
{
    const qint64 seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, zero)
        .arg(seconds / 60 % 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}

namespace {

struct Column {
    QString title;
    bool number;  // numbers and times stand right-aligned
};

// A read-only table of whole rows: arrow keys move through the rows, Tab
// leaves the table for the next control.
QTableWidget* timesTable(const QString& objectName, const QString& accessibleName,
                         const std::vector<Column>& columns, const std::vector<QStringList>& rows,
                         QWidget* parent)
{
    auto* table = new QTableWidget(int(rows.size()), int(columns.size()), parent);
    table->setObjectName(objectName);
    table->setAccessibleName(accessibleName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    for (int c = 0; c < int(columns.size()); ++c) {
        const Column& column = columns[std::size_t(c)];
        const Qt::Alignment align = (column.number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        auto* header = new QTableWidgetItem(column.title);
        header->setTextAlignment(align);
        table->setHorizontalHeaderItem(c, header);
        for (int r = 0; r < int(rows.size()); ++r) {
            auto* item = new QTableWidgetItem(rows[std::size_t(r)].at(c));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(align);
            table->setItem(r, c, item);
        }
    }
    // Rows as high as their text needs, every column as wide as its widest
    // text, the last one taking what room is left. The table never gets
    // narrower than all columns together beside a vertical scroll bar, so
    // it only ever scrolls up and down.
    table->ensurePolished();
    if (!rows.empty())
        table->verticalHeader()->setDefaultSectionSize(
            static_cast<QAbstractItemView*>(table)->sizeHintForRow(0));
    table->resizeColumnsToContents();
    QHeaderView* header = table->horizontalHeader();
    // Room between the columns: two letters' worth beside each.
    const int room = 2 * table->fontMetrics().horizontalAdvance(QLatin1Char('M'));
    for (int c = 0; c < header->count(); ++c)
        header->resizeSection(c, header->sectionSize(c) + room);
    header->setStretchLastSection(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setMinimumWidth(header->length() + 2 * table->frameWidth() +
                           table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table));
    // As tall as all its rows where the screen has room for them.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return table;
}

}  // namespace

BestTimesDialog::BestTimesDialog(const std::vector<SolvedGame>& solved, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BestTimesDialog"));
    setWindowTitle(QStringLiteral("Bestzeiten"));
    setModal(true);
    // The game's light colours, as in the window, whatever scheme the
    // desktop has: a dialog is a window of its own and takes nothing from
    // its parent's palette.
    setPalette(ClassicPalette());

    auto* layout = new QVBoxLayout(this);
    if (solved.empty()) {
        auto* none = new QLabel(QStringLiteral("Noch kein Rätsel gelöst."), this);
        none->setObjectName(QStringLiteral("NoBestTimesLabel"));
        layout->addWidget(none);
    } else {
        std::vector<QStringList> gradeRows;
        for (const GradeTimes& times : TimesByGrade(solved))
            gradeRows.push_back({solvedGradeName(times.grade), formatBestTime(times.bestMilliseconds),
                                 formatBestTime(times.meanMilliseconds),
                                 QString::number(times.timesSolved)});
        // A puzzle's grade is the one of its latest record: the collection's
        // grades may have changed since its first solve. Latest by date, and
        // on one day the record stored later.
        std::map<QString, const SolvedGame*> latest;
        for (const SolvedGame& game : solved) {
            const SolvedGame*& last = latest[PuzzleOfCode(game.code)];
            if (!last || game.date >= last->date)
                last = &game;
        }
        // Each puzzle by its code, which "Rätsel-Code eingeben…" takes.
        std::vector<QStringList> puzzleRows;
        for (const PuzzleTimes& times : TimesByPuzzle(solved))
            puzzleRows.push_back({times.code, solvedGradeName(latest.at(times.code)->grade),
                                  formatBestTime(times.bestMilliseconds),
                                  QString::number(times.timesSolved)});

        const QString difficulty = QStringLiteral("Schwierigkeit");
        const QString best = QStringLiteral("Bestzeit");
        const QString count = QStringLiteral("Gelöst");
        QTableWidget* byGrade = timesTable(
            QStringLiteral("GradeTimesTable"), QStringLiteral("Bestzeiten nach Schwierigkeit"),
            {{difficulty, false}, {best, true}, {QStringLiteral("Durchschnitt"), true}, {count, true}},
            gradeRows, this);
        QTableWidget* byPuzzle = timesTable(
            QStringLiteral("PuzzleTimesTable"), QStringLiteral("Bestzeiten nach Rätsel"),
            {{QStringLiteral("Rätsel-Code"), false}, {difficulty, false}, {best, true}, {count, true}},
            puzzleRows, this);

        auto* gradeLabel = new QLabel(QStringLiteral("Nach &Schwierigkeit"), this);
        gradeLabel->setObjectName(QStringLiteral("GradeTimesLabel"));
        gradeLabel->setBuddy(byGrade);
        auto* puzzleLabel = new QLabel(QStringLiteral("Nach &Rätsel"), this);
        puzzleLabel->setObjectName(QStringLiteral("PuzzleTimesLabel"));
        puzzleLabel->setBuddy(byPuzzle);
        layout->addWidget(gradeLabel);
        layout->addWidget(byGrade);
        layout->addSpacing(fontMetrics().height() / 2);
        layout->addWidget(puzzleLabel);
        // At most five rows, the four grades and the games without one:
        // their table shows all of them and takes no more room; the
        // puzzles' table takes the rest and scrolls.
        layout->addWidget(byPuzzle, 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("BestTimesButtons"));
    // German whether or not Qt's own translations are installed.
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Large enough for every row where the screen has room for them. On a
    // smaller screen most of its height, where Qt would stop at two thirds
    // and leave the puzzles' table a few rows; the table scrolls instead of
    // the dialog growing past the screen.
    ensurePolished();
    setMinimumWidth(TitleBarWidth(*this));
    resize(sizeHint().expandedTo(minimumSize()).boundedTo(screen()->availableGeometry().size() * 0.9));
}

}  // namespace trepix
