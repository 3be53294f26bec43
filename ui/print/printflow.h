// "Spiel › Drucken…" from the choice to the paper: asks what to print,
// gathers the puzzles (made ones off the window's thread, with a progress
// bar and "Abbrechen"), then shows the print preview, from which the player
// prints or saves a PDF, or writes the PDF straight away. Cancelling at any
// point writes nothing. The flow reads the session once, when it starts;
// it deletes itself when it is done.
#pragma once

#include "print/previewbridge.h"
#include "print/printdialog.h"
#include "print/puzzlesheets.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QProgressDialog;
class QWidget;

namespace trepix {

class BatchMaker;
class GameSession;
class RandomSource;

class PrintFlow : public QObject, public PreviewPages {
    Q_OBJECT

public:
    using Action = PrintDialog::Action;

    // The flow prints from session and draws from random, which must outlive
    // its start; tell shows the player one line.
    PrintFlow(const GameSession& session, RandomSource& random, std::function<void(const QString&)> tell,
              QWidget* window);
    ~PrintFlow() override;

    // Asks what to print, starting from last (the choice the window keeps
    // for the run, never on disk), keeps the answer there and goes on as
    // chosen. The puzzle on the board is offered unless the game is paused:
    // a pause hides it.
    void Run(PrintChoice& last);
    // Goes on with a choice made.
    void Start(const PrintChoice& choice, Action action);

    // The batch of made puzzles on its way, and its progress bar: nothing
    // when none is.
    BatchMaker* Batch() const { return batch_; }
    QProgressDialog* Progress() const { return progress_; }
    // The sheets gathered, once they are.
    const std::optional<PuzzleSheets>& Sheets() const { return sheets_; }

    // PreviewPages: the gathered sheets.
    int PageCount() const override;
    QPageSize PageSize() const override;
    void PaintPage(QPainter& painter, int page) const override;
    void SavePdf(QWidget* parent) override;

    // Where the printing module is looked for.
    void SetModuleFolders(const QStringList& folders) { moduleFolders_ = folders; }

signals:
    // Written (the file's path), or the flow ended otherwise: cancelled,
    // failed or the preview closed. The flow is deleted after either.
    void written(const QString& path);
    void finished();

protected:
    // The file to write; empty when the player cancels. A file dialog of
    // Qt's own that keeps no settings of its own on disk.
    virtual QString AskPdfPath(QWidget* parent);
    // The print preview; without the printing module, a line saying so and
    // the PDF instead.
    virtual void ShowPreview();

private:
    void Gathered(std::vector<PrintedPuzzle> puzzles);
    void WritePdf(const QString& path);
    void Finish();

    const GameSession& session_;
    RandomSource& random_;
    std::function<void(const QString&)> tell_;
    QPointer<QWidget> window_;
    PrintChoice choice_;
    Action action_ = Action::Preview;
    QString path_;
    BatchMaker* batch_ = nullptr;
    QProgressDialog* progress_ = nullptr;
    std::optional<PuzzleSheets> sheets_;
    bool finished_ = false;
    QStringList moduleFolders_;
};

}  // namespace trepix
