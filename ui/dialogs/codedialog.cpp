#include "dialogs/codedialog.h"

#include "codetext.h"
#include "dialogs/titlebar.h"
#include "verdict.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace trepix {

CodeDialog::CodeDialog(int puzzleCount, QWidget* parent) : QDialog(parent), puzzleCount_(puzzleCount)
{
    setObjectName(QStringLiteral("CodeDialog"));
    setWindowTitle(QStringLiteral("Rätsel-Code eingeben"));
    auto* label = new QLabel(QStringLiteral("&Rätsel-Code:"), this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("CodeEdit"));
    edit_->setMaxLength(2 * MaxCodeLength);  // room for blanks and hyphens
    edit_->setAccessibleName(QStringLiteral("Rätsel-Code"));
    label->setBuddy(edit_);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("CodeProblem"));
    problem_->setWordWrap(true);
    problem_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Spielen"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CodeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CodeDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edit_);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    // Room for a code with blanks, and for the desktop to show the whole
    // title.
    ensurePolished();
    setMinimumWidth(std::max(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24, TitleBarWidth(*this)));
}

void CodeDialog::keepProblemWhole()
{
    // A window's layout asks only for one line of a wrapped label, whatever
    // its width: the dialog grows itself to the lines the problem takes at
    // its width, and grows again when it is made narrower.
    if (problem_->isHidden())
        return;
    layout()->activate();
    const int needed = std::max(heightForWidth(width()), layout()->totalMinimumSize().height());
    if (needed != minimumHeight())
        setMinimumHeight(needed);  // resizes a window lower than that
}

void CodeDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        keepProblemWhole();
}

void CodeDialog::tell(const QString& problem)
{
    problem_->setText(problem);
    problem_->show();
    keepProblemWhole();
    edit_->setFocus();
    edit_->selectAll();
}

void CodeDialog::accept()
{
    const CodeReading reading = ReadCode(edit_->text(), puzzleCount_);
    if (!reading.ref) {
        tell(CodeProblemLine(reading));
        return;
    }
    if (reading.ref->IsEntered()) {
        // A few milliseconds for any puzzle a person can solve; a code made
        // up to name a board of no such puzzle is given up on.
        const solver::Verdict verdict = solver::Judge(reading.ref->entered, nullptr, solver::CodeNodeLimit);
        if (!verdict.Playable()) {
            tell(QStringLiteral("Dieses Rätsel ist so nicht spielbar: %1").arg(QString::fromStdString(verdict.line)));
            return;
        }
        puzzle_ = PuzzleRef::Entered(reading.ref->entered, verdict.grade);
        entered_ = verdict.puzzle;
        QDialog::accept();
        return;
    }
    puzzle_ = reading.ref;
    QDialog::accept();
}

}  // namespace trepix
