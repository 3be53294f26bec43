// The window's saving: the file named, saving turned on and off, the game
// kept after every change worth keeping, the kept game shown again and the
// best times shown. The controller does the saving; the window asks and
// shows.
#include "window/utrepix.h"

#include "board/boardview.h"
#include "dialogs/besttimesdialog.h"
#include "dialogs/messageparent.h"
#include "dialogs/statisticsdialog.h"
#include "print/pdfwriting.h"

#include <QCheckBox>
#include <QMessageBox>

#include <utility>

namespace trepix {

void Tftrepix::SetStoreFile(const QString& path, std::function<QDateTime()> now, ReadRunner readRunner)
{
    controller_.SetStoreFile(path, std::move(now), std::move(readRunner));
    UpdateActions();
}

QString Tftrepix::DefaultStoreFile()
{
    return GameController::DefaultStoreFile();
}

const StoreData& Tftrepix::SavedData()
{
    return controller_.SavedData();
}

void Tftrepix::SetSaving(bool on)
{
    controller_.SetSaving(on, [this] {
        switch (AskAboutSavedFile()) {
        case SavedFileChoice::Delete:
            return GameController::OffChoice::Delete;
        case SavedFileChoice::PutAside:
            return GameController::OffChoice::PutAside;
        case SavedFileChoice::Cancel:
            break;
        }
        return GameController::OffChoice::Cancel;
    });
    UpdateActions();
}

void Tftrepix::KeepGame()
{
    controller_.Keep();
}

void Tftrepix::ShowResumed()
{
    CB1->setChecked(session().ShowCorrect());
    CB2->setChecked(session().ShowCandidates());
    Show(PuzzleChanged | ClockChanged | PauseChanged | HistoryChanged);
    Timer1Timer();
    pb1->setCursor({1, 1});
    pb1Paint();
}

void Tftrepix::ShowBestTimes()
{
    // Every game solved before, read or not yet.
    const std::vector<SolvedGame>& solved = controller_.SolvedGames();
    if (!Saving())
        return;
    BestTimesDialog dialog(solved, this);
    dialog.exec();
}

void Tftrepix::ShowStatistics()
{
    StatisticsDialog dialog(controller_.Records(), controller_.Today(), [this, &dialog] { SaveCsv(&dialog); }, this);
    dialog.exec();
}

void Tftrepix::SaveCsv(QWidget* parent)
{
    // Asked and written as a PDF of a print is: Qt's dialog, which keeps no
    // history, and a file that is whole or not there.
    const QString path = AskSavePath(parent, {QStringLiteral("Als CSV speichern"), QStringLiteral("CsvFileDialog"),
                                              QStringLiteral("CSV-Dateien (*.csv)"), QStringLiteral("csv"),
                                              QStringLiteral("Trepix-Spiele.csv")});
    if (path.isEmpty())
        return;
    if (const QString line = WriteWholeFile(RecordsCsv(controller_.Records()), path, QStringLiteral("CSV-Datei"));
        !line.isEmpty())
        QMessageBox::warning(MessageParent(parent), QStringLiteral("Trepix"), line);
}

}  // namespace trepix
