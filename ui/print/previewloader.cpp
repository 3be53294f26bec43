#include "print/previewloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace trepix {

QString PrintModuleFileName()
{
    return QStringLiteral(TREPIX_PRINT_MODULE);
}

QStringList PrintModuleFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    QStringList folders{program};
    // Installed, the program lies in bin or games below the prefix and the
    // module in the libraries' folder of trepix.
    const QString installed = QStringLiteral(TREPIX_PRINT_MODULE_DIR);
    if (QDir::isRelativePath(installed))
        folders << QDir::cleanPath(program + QStringLiteral("/../") + installed);
    folders << QStringLiteral(TREPIX_PRINT_MODULE_FULL_DIR);
    folders.removeDuplicates();
    return folders;
}

ShowPrintPreviewFunction LoadPrintPreview(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(PrintModuleFileName());
        if (!QFile::exists(path))
            continue;
        // Loaded for the rest of the run: a QLibrary going out of scope
        // leaves its library loaded.
        QLibrary module(path);
        if (auto entry = reinterpret_cast<ShowPrintPreviewFunction>(module.resolve(ShowPrintPreviewName)))
            return entry;
    }
    return nullptr;
}

}  // namespace trepix
