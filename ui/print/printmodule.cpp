// The printing module: the print preview with its pages, Qt's print dialog
// behind its print button, and "Als PDF speichern…". Loaded by the program
// when the player first prints.
#include "print/previewbridge.h"

#include <QAction>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

namespace {

void PaintPages(QPrinter* printer, const trepix::PreviewPages& pages)
{
    QPainter painter;
    if (!painter.begin(printer))
        return;
    // The printer measures in its own dots, the pages in points.
    const qreal scale = printer->resolution() / 72.0;
    const QPageRanges ranges = printer->pageRanges();
    bool first = true;
    for (int page = 0; page < pages.PageCount(); ++page) {
        if (!ranges.isEmpty() && !ranges.contains(page + 1))
            continue;
        if (!first)
            printer->newPage();
        first = false;
        painter.save();
        painter.scale(scale, scale);
        pages.PaintPage(painter, page);
        painter.restore();
    }
    painter.end();
}

}  // namespace

extern "C" Q_DECL_EXPORT void trepixShowPrintPreview(trepix::PreviewPages* pages, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(pages->PageSize(), QPageLayout::Portrait, QMarginsF()));
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("Trepix"));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(QStringLiteral("Druckvorschau"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [pages](QPrinter* to) { PaintPages(to, *pages); });
    // Beside Qt's own buttons: the PDF, on the program's paper.
    if (auto* bar = preview.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* save = bar->addAction(QStringLiteral("Als PDF speichern…"));
        save->setObjectName(QStringLiteral("SavePdfAction"));
        QObject::connect(save, &QAction::triggered, &preview, [pages, &preview] { pages->SavePdf(&preview); });
    }
    // Most of the screen, for a page that can be read: Qt's own size holds
    // little more than the tool bar.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableSize();
        preview.resize(std::min(room.width() * 9 / 10, std::max(preview.sizeHint().width(), 1000)),
                       room.height() * 9 / 10);
    }
    preview.exec();
}
