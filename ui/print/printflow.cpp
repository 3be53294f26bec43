/*
 * Runs one print job as an object that deletes itself at the end. Start stores the choice and gets
 * the puzzles from the board, the collection or a batch; on success they reach Gathered, which
 * lays them out in sheets_ and then writes the PDF or opens the preview. The preview calls back
 * into the page methods here, so sheets_ has to be filled before it opens. Success, cancelling and
 * failure all leave through Finish, which acts once.
 */
#include "print/printflow.h"

#include "codetext.h"
#include "dialogs/titlebar.h"
#include "gamesession.h"
#include "grades.h"
#include "print/pdfwriting.h"
#include "print/previewloader.h"
#include "printpuzzles.h"

#include <QDir>
#include <QFileDialog>
#include <QProgressDialog>
#include <QSettings>
#include <QStandardPaths>

namespace trepix {

// As a child of the window the flow goes when the window is destroyed, and its batch with it.
PrintFlow::PrintFlow(const GameSession& session, RandomSource& random, std::function<void(const QString&)> tell,
                     QWidget* window)
    : QObject(window),
      session_(session),
      random_(random),
      tell_(std::move(tell)),
      window_(window),
      moduleFolders_(PrintModuleFolders())
{
}

PrintFlow::~PrintFlow() = default;

void PrintFlow::Run(PrintChoice& last)
{
    PrintDialog dialog(last, session_.Current().has_value() && !session_.Paused(),
                       [this](int grade) { return session_.CanChoose(grade); }, window_);
    if (dialog.exec() != QDialog::Accepted) {
        Finish();
        return;
    }
    // Changed on acceptance only, so a cancelled dialog keeps the earlier choice for next time.
    last = dialog.Choice();
    Start(dialog.Choice(), dialog.ChosenAction());
}

void PrintFlow::Start(const PrintChoice& choice, Action action)
{
    choice_ = choice;
    action_ = action;
    if (action_ == Action::Pdf) {
        // Asked before any puzzle is gathered, so cancelling here wastes no work. For a preview
        // path_ stays empty and SavePdf asks instead.
        path_ = AskPdfPath(window_);
        if (path_.isEmpty()) {
            Finish();
            return;
        }
    }
    // Start can be called without the dialog, so the range is enforced here: 0 becomes 1, 250
    // becomes 100.
    const int count = std::clamp(choice_.count, 1, PrintChoice::MaxCount);
    switch (choice_.what) {
    case PrintChoice::What::ThisPuzzle: {
        const auto& current = session_.Current();
        if (!current) {
            Finish();
            return;
        }
        Gathered({PrintedOf(session_.board(), choice_.withEntries, CodeText(*current), session_.CurrentGrade())});
        return;
    }
    case PrintChoice::What::Collection: {
        std::vector<int> numbers;
        for (int number = 1; number <= session_.game().PuzzleCount(); ++number)
            if (!IsGrade(choice_.grade) || session_.GradeOf(number) == choice_.grade)
                numbers.push_back(number);
        const auto gradeOf = [this](int number) { return session_.GradeOf(number); };
        Gathered(CollectionPuzzles(session_.game(), numbers, count, gradeOf, random_));
        return;
    }
    case PrintChoice::What::Made:
        break;
    }
    // Made puzzles take tens of milliseconds each: off the window's thread,
    // with a bar that shows how far it got.
    batch_ = new BatchMaker(MadeRefs(count, choice_.grade, random_), this);
    progress_ = new QProgressDialog(QStringLiteral("Rätsel werden erzeugt …"), QStringLiteral("Abbrechen"), 0, count,
                                    window_);
    progress_->setObjectName(QStringLiteral("PrintProgress"));
    progress_->setWindowTitle(QStringLiteral("Drucken"));
    progress_->setMinimumWidth(TitleBarWidth(*progress_));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(400);
    // Closing or resetting by itself would hide the bar at its last value; Gathered and Finish
    // take it down instead.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setValue(0);
    connect(batch_, &BatchMaker::progress, progress_, [this](int made, int total) {
        progress_->setLabelText(QStringLiteral("%1 von %2 Rätseln erzeugt …").arg(made).arg(total));
        // Has to stay last: on a visible modal dialog setValue runs waiting events, and a nested
        // finished may have set progress_ to null by the time it returns.
        progress_->setValue(made);
    });
    connect(progress_, &QProgressDialog::canceled, this, [this] { Finish(); });
    // The batch is already working, but its signals come from queued calls on this thread, so none
    // is missed before these connections exist.
    connect(batch_, &BatchMaker::finished, this,
            [this](const std::vector<PrintedPuzzle>& puzzles) { Gathered(puzzles); });
    connect(batch_, &BatchMaker::failed, this, [this] {
        tell_(QStringLiteral("Ein Rätsel ließ sich nicht erzeugen: es wird nichts gedruckt."));
        Finish();
    });
}

void PrintFlow::Gathered(std::vector<PrintedPuzzle> puzzles)
{
    // A cancel can slip in during the batch's last progress signal; its finished still arrives
    // afterwards and must not print.
    if (finished_)
        return;
    if (progress_) {
        // Otherwise a late cancel could end the flow while the preview is open.
        progress_->disconnect(this);
        progress_->hide();
        progress_->deleteLater();
        progress_ = nullptr;
    }
    sheets_.emplace(std::move(puzzles), choice_.sheets, LocalPaper());
    if (action_ == Action::Pdf)
        WritePdf(path_);
    else
        ShowPreview();
    Finish();
}

void PrintFlow::ShowPreview()
{
    // The preview runs until it is closed before show returns, so Gathered can call Finish
    // straight after.
    if (ShowPrintPreviewFunction show = LoadPrintPreview(moduleFolders_)) {
        show(this, window_);
        return;
    }
    tell_(QStringLiteral("Die Druckvorschau fehlt in dieser Installation: die Rätsel lassen sich als PDF speichern."));
    SavePdf(window_);
}

int PrintFlow::PageCount() const
{
    return sheets_ ? sheets_->PageCount() : 0;
}

QPageSize PrintFlow::PageSize() const
{
    return sheets_ ? sheets_->PageSize() : LocalPaper();
}

void PrintFlow::PaintPage(QPainter& painter, int page) const
{
    if (sheets_)
        sheets_->PaintPage(painter, page);
}

void PrintFlow::SavePdf(QWidget* parent)
{
    const QString path = AskPdfPath(parent);
    if (!path.isEmpty())
        WritePdf(path);
}

// Needs sheets_ filled. An empty line means success; other text goes to the player. Several saves
// from one preview each emit written, and finished still follows once.
void PrintFlow::WritePdf(const QString& path)
{
    const QString line = WriteSheetsPdf(*sheets_, path);
    if (line.isEmpty())
        emit written(path);
    else
        tell_(line);
}

QString PrintFlow::AskPdfPath(QWidget* parent)
{
    return AskSavePath(parent, {QStringLiteral("Als PDF speichern"), QStringLiteral("PdfFileDialog"),
                                QStringLiteral("PDF-Dateien (*.pdf)"), QStringLiteral("pdf"),
                                QStringLiteral("Trepix-Rätsel.pdf")});
}

void PrintFlow::Finish()
{
    if (finished_)
        return;
    // Set before anything is emitted, so a call that leads back here does nothing.
    finished_ = true;
    // Cancelled before progress_ is cleared: queued calls of the batch then return early, and the
    // progress lambda can't meet the null pointer.
    if (batch_)
        batch_->Cancel();
    if (progress_) {
        progress_->disconnect(this);
        progress_->hide();
        progress_->deleteLater();
        progress_ = nullptr;
    }
    emit finished();
    // Deferred, because this can run inside a signal of the batch, which is a child of the flow.
    deleteLater();
}

}  // namespace trepix
