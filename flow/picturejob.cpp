/*
 * Finds the picture module, opens it on first use and runs its reader in a background job. Read
 * cancels what is under way, starts a job with its own copies of the bytes and folders, and the
 * answer clears the busy flag before it is emitted. The opened entry is shared by all PictureJob
 * objects.
 */
#include "picturejob.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>

#include <mutex>

namespace trepix {

QString PictureModuleFileName()
{
    return QStringLiteral(TREPIX_PICTURE_MODULE);
}

QStringList PictureModuleFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    QStringList folders{program};
    const QString installed = QStringLiteral(TREPIX_MODULE_DIR);
    // A relative folder is taken from the program folder's parent, so an installation moved as a
    // whole still finds its module.
    if (QDir::isRelativePath(installed))
        folders << QDir::cleanPath(program + QStringLiteral("/../") + installed);
    folders << QStringLiteral(TREPIX_MODULE_FULL_DIR);
    folders.removeDuplicates();
    return folders;
}

ReadPictureFunction LoadPictureReader(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(PictureModuleFileName());
        if (!QFile::exists(path))
            continue;
        // QLibrary's destructor does not unload the library, so the returned entry stays valid
        // after module goes out of scope. A file that lacks the entry is passed over for the next
        // folder.
        QLibrary module(path);
        if (auto entry = reinterpret_cast<ReadPictureFunction>(module.resolve(ReadPictureName)))
            return entry;
    }
    return nullptr;
}

PictureJob::PictureJob(QObject* parent, QStringList folders) : QObject(parent), folders_(std::move(folders)) {}

PictureJob::~PictureJob() = default;

void PictureJob::Read(const QByteArray& bytes)
{
    jobs_.CancelAll();
    busy_ = true;
    jobs_.Start(
        this,
        [bytes, folders = folders_](const std::atomic<bool>&) {
            // Opened once, by the first job; later jobs find it open.
            static std::mutex opening;
            static ReadPictureFunction entry = nullptr;
            {
                // Guards the shared entry only while it is looked up; reading runs outside the
                // lock. A failed search leaves entry null, so the next job searches again.
                std::lock_guard lock(opening);
                if (!entry)
                    entry = LoadPictureReader(folders);
            }
            PictureReading reading;
            if (entry)
                entry(bytes.constData(), std::size_t(bytes.size()), &reading);
            else
                reading.problem = "Das Lesen von Bildern ist nicht installiert.";
            return reading;
        },
        [this](const PictureReading& reading) {
            busy_ = false;
            emit read(reading);
        });
}

void PictureJob::Cancel()
{
    jobs_.CancelAll();
    busy_ = false;
}

}  // namespace trepix
