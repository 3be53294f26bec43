#include "print/pdfwriting.h"

#include "print/puzzlesheets.h"

#include "filecalls.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>

namespace trepix {

namespace {

constexpr int PdfDotsPerInch = 1200;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString NotWritable(const QFileInfo& target, const QString& kind)
{
    return QStringLiteral("In den Ordner „%1“ lässt sich nicht schreiben: die %2 ist nicht gespeichert.")
        .arg(Shown(target.absolutePath()), kind);
}

// Why a file cannot take path's place, before anything is made; empty when
// nothing is in the way.
QString RefusedTarget(const QString& path, const QString& kind)
{
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("„%1“ ist ein Ordner: die %2 ist nicht gespeichert.").arg(Shown(path), kind);
    // A file the player may not write is left as it is.
    if (target.exists() && !target.isWritable())
        return NotWritable(target, kind);
    return {};
}

}  // namespace

QString WriteSheetsPdf(const PuzzleSheets& sheets, const QString& path)
{
    const QString kind = QStringLiteral("PDF-Datei");
    if (QString refused = RefusedTarget(path, kind); !refused.isEmpty())
        return refused;
    QBuffer pages;
    pages.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pages);
        writer.setResolution(PdfDotsPerInch);
        writer.setCreator(QStringLiteral("Trepix"));
        writer.setTitle(QStringLiteral("Trepix – Rätsel"));
        writer.setPageLayout(QPageLayout(sheets.PageSize(), QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("Die PDF-Datei „%1“ ließ sich nicht anlegen: sie ist nicht gespeichert.")
                .arg(Shown(path));
        // The sheets measure in points.
        const qreal scale = PdfDotsPerInch / 72.0;
        for (int page = 0; page < sheets.PageCount(); ++page) {
            if (page > 0)
                writer.newPage();
            painter.save();
            painter.scale(scale, scale);
            sheets.PaintPage(painter, page);
            painter.restore();
        }
        painter.end();
    }
    return WriteWholeFile(pages.data(), path, kind);
}

QString WriteWholeFile(const QByteArray& bytes, const QString& path, const QString& kind)
{
    if (QString refused = RefusedTarget(path, kind); !refused.isEmpty())
        return refused;
    const QFileInfo target(path);
    // The bytes go into a new file in the same folder, which takes the
    // file's name only once it is complete and on the disk, as the saved
    // data does; it may be read by whoever could read the file it replaces.
    const Replaced replaced = ReplaceFile(FileCalls::System(), path, bytes, FileAccess::AsBefore);
    if (replaced.error == 0)
        return {};
    if (!replaced.made) {
        // The file dialog takes a folder typed that is not there; the write
        // says so by its error, and the folder shows whether that is why.
        const QFileInfo folder(target.absolutePath());
        if ((replaced.error == ENOENT || replaced.error == ENOTDIR) && !folder.exists())
            return QStringLiteral("Den Ordner „%1“ gibt es nicht: die %2 ist nicht gespeichert.")
                .arg(Shown(folder.absoluteFilePath()), kind);
        return NotWritable(target, kind);
    }
    return QStringLiteral("Die %2 „%1“ ließ sich nicht ganz schreiben (ist der Datenträger voll?): "
                          "sie ist nicht gespeichert.")
        .arg(Shown(path), kind);
}

QString AskSavePath(QWidget* parent, const SaveQuestion& question)
{
    // Qt's file dialog keeps its history and the last folder in a settings
    // file of its own when it closes, and a desktop's own dialog may note the
    // file among the recent ones. Saving writes the chosen file and nothing
    // else: the dialog is Qt's, and its settings go where nothing can be
    // written while it is open.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null/trepix"));
    QString path;
    {
        QFileDialog dialog(parent, question.title);
        dialog.setObjectName(question.objectName);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(question.filter);
        dialog.setDefaultSuffix(question.suffix);
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QDir::homePath();
        dialog.setDirectory(folder);
        dialog.selectFile(question.fileName);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().constFirst();
    }
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, config);
    return path;
}

}  // namespace trepix
