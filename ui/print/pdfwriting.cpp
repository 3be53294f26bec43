#include "print/pdfwriting.h"

#include "print/puzzlesheets.h"

#include "filecalls.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cerrno>

namespace trepix {

namespace {

constexpr int PdfDotsPerInch = 1200;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

QString WriteSheetsPdf(const PuzzleSheets& sheets, const QString& path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("„%1“ ist ein Ordner: die PDF-Datei ist nicht gespeichert.").arg(Shown(path));
    const QString notWritable =
        QStringLiteral("In den Ordner „%1“ lässt sich nicht schreiben: die PDF-Datei ist nicht gespeichert.")
            .arg(Shown(target.absolutePath()));
    // A file the player may not write is left as it is.
    if (target.exists() && !target.isWritable())
        return notWritable;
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
    // The pages go into a new file in the same folder, which takes the
    // file's name only once it is complete and on the disk, as the saved
    // data does; it may be read by whoever could read the file it replaces.
    const Replaced replaced = ReplaceFile(FileCalls::System(), path, pages.data(), FileAccess::AsBefore);
    if (replaced.error == 0)
        return {};
    if (!replaced.made) {
        // The file dialog takes a folder typed that is not there; the write
        // says so by its error, and the folder shows whether that is why.
        const QFileInfo folder(target.absolutePath());
        if ((replaced.error == ENOENT || replaced.error == ENOTDIR) && !folder.exists())
            return QStringLiteral("Den Ordner „%1“ gibt es nicht: die PDF-Datei ist nicht gespeichert.")
                .arg(Shown(folder.absoluteFilePath()));
        return notWritable;
    }
    return QStringLiteral("Die PDF-Datei „%1“ ließ sich nicht ganz schreiben (ist der Datenträger voll?): "
                          "sie ist nicht gespeichert.")
        .arg(Shown(path));
}

}  // namespace trepix
