// Puzzle sheets into a PDF file, written as the saved data is
// (ReplaceFile): into a new file beside it that is renamed onto it once
// whole and on the disk, so that a failure leaves no partial file and the
// chosen file is the only one that ever appears.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace trepix {

class PuzzleSheets;

// Writes every page of sheets into path. Returns an empty text when the
// file is written, else one German line for the player; path is then as it
// was before.
QString WriteSheetsPdf(const PuzzleSheets& sheets, const QString& path);
// Writes bytes into path the same way, whole or not at all; kind names the
// file in the line for the player ("CSV-Datei").
QString WriteWholeFile(const QByteArray& bytes, const QString& path, const QString& kind);

// What a file dialog for saving asks.
struct SaveQuestion {
    QString title;       // "Als PDF speichern"
    QString objectName;  // "PdfFileDialog"
    QString filter;      // "PDF-Dateien (*.pdf)"
    QString suffix;      // "pdf"
    QString fileName;    // "Trepix-Rätsel.pdf"
};
// Qt's own file dialog for saving, in the documents folder, which writes
// neither its history nor settings; the path chosen, or empty.
QString AskSavePath(QWidget* parent, const SaveQuestion& question);

}  // namespace trepix
