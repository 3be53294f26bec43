// What the window and the printing module share. The module, a small
// library of its own, brings Qt's print support and the system's print
// libraries into the program only when the player prints; it knows the
// pages through this interface alone and calls nothing of the program by
// name.
#pragma once

#include <QPageSize>

class QPainter;
class QWidget;

namespace trepix {

class PreviewPages {
public:
    virtual ~PreviewPages() = default;
    virtual int PageCount() const = 0;
    virtual QPageSize PageSize() const = 0;
    // Draws page (0-based) with a painter whose coordinates are points from
    // the page's top-left corner.
    virtual void PaintPage(QPainter& painter, int page) const = 0;
    // "Als PDF speichern…" in the preview: asks for a file and writes it.
    virtual void SavePdf(QWidget* parent) = 0;
};

// The module's one entry point: shows the print preview of pages above
// parent, from which the player prints or saves a PDF, and returns when it
// is closed.
using ShowPrintPreviewFunction = void (*)(PreviewPages* pages, QWidget* parent);
inline constexpr char ShowPrintPreviewName[] = "trepixShowPrintPreview";

}  // namespace trepix
