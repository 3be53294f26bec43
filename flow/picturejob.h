// Reads puzzles from pictures off the window's thread, through the picture
// module (trepix-picture.so), which is opened on the first picture so that
// OpenCV and the reader stay out of the program until then. A newer
// picture cancels the older one's answer; only the last is told, on the
// window's own thread.
#pragma once

#include "backgroundjobs.h"
#include "picturebridge.h"
#include "picturereading.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

namespace trepix {

// The module's file name and the folders it is looked for in: the
// program's own (the build) and trepix's libraries' folder below the prefix.
QString PictureModuleFileName();
QStringList PictureModuleFolders();
// The reader's entry in the first folder that holds the module; nullptr
// where none does. The module stays loaded for the rest of the run.
ReadPictureFunction LoadPictureReader(const QStringList& folders = PictureModuleFolders());

class PictureJob final : public QObject {
    Q_OBJECT

public:
    explicit PictureJob(QObject* parent = nullptr, QStringList folders = PictureModuleFolders());
    ~PictureJob() override;

    // Reads the bytes of a picture file; an older reading still under way is
    // never answered.
    void Read(const QByteArray& bytes);
    void Cancel();
    bool Busy() const { return busy_; }
    // Where the module is looked for, until it is first opened.
    void SetFolders(const QStringList& folders) { folders_ = folders; }

signals:
    void read(const trepix::PictureReading& reading);

private:
    QStringList folders_;
    bool busy_ = false;
    BackgroundJobs<PictureReading> jobs_{1};
};

}  // namespace trepix
