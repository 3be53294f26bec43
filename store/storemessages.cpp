/*
 * Turns causes, such as an errno value, a file type or a ready reason, into German text for the
 * player. Short phrases are set into longer ones: the wording of a file type goes into
 * NotRegularReason and from there into GameNotRegularLine, while the size limit is worded once for
 * TooLargeReason and TooLargeText. No state is kept between calls, but the grammar of a phrase
 * decides where it fits.
 */
#include "storemessages.h"

#include "storeformat.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace trepix {

namespace {

// A file that is no regular file, as the player would call it.
QString NotRegularText(mode_t type)
{
    // The cases match the bare type only, so the permission bits of st_mode must be masked off
    // first (S_IFMT); with them on, a folder would land in default.
    switch (type) {
    case S_IFDIR: return QStringLiteral("ein Ordner");
    case S_IFIFO: return QStringLiteral("eine benannte Pipe (FIFO)");
    case S_IFSOCK: return QStringLiteral("ein Socket");
    case S_IFCHR:
    case S_IFBLK: return QStringLiteral("ein Gerät");
    default: return QStringLiteral("keine gewöhnliche Datei");
    }
}

// The size limit of the files, as the player is told it.
QString SizeLimitText()
{
    // Whole division: 8 * 1024 * 1024 bytes give 8, and a limit between two whole numbers would be
    // shown rounded down.
    return QStringLiteral("größer als %1 MB").arg(MaxStoreFileSize / (1024 * 1024));
}

}  // namespace

QString WriteErrorText(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("kein Platz mehr auf dem Datenträger");
    case EDQUOT: return QStringLiteral("der zugeteilte Speicherplatz ist erschöpft");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    case EROFS: return QStringLiteral("der Datenträger ist schreibgeschützt");
    case EACCES:
    case EPERM: return QStringLiteral("keine Schreibberechtigung");
    case EFBIG: return QStringLiteral("die Datei ist für das Dateisystem zu groß");
    // A write may create its file, so ENOENT points to a missing folder rather than a missing
    // file.
    case ENOENT:
    case ENOTDIR: return QStringLiteral("der Ordner fehlt");
    // strerror words its text by the locale, so this one need not be German.
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString NoLockFileText(int error)
{
    // 0 stands for no error, which strerror would word as a success.
    return error != 0 ? WriteErrorText(error) : QStringLiteral("die Sperrdatei lässt sich nicht anlegen");
}

QString NotRegularReason(mode_t type)
{
    return QStringLiteral("ist %1, keine gewöhnliche Datei").arg(NotRegularText(type));
}

QString TooLargeReason()
{
    return QStringLiteral("Datei ") + SizeLimitText();
}

QString UnreadableReason()
{
    return QStringLiteral("Datei nicht lesbar");
}

QString NewerFileReason()
{
    return QStringLiteral("stammt von einer neueren Trepix-Version");
}

QString LeftAloneLine(const QString& name, const QString& reason)
{
    // Both places are filled in one arg call, so a "%2" within the file name stays as it is;
    // chained calls would replace it. reason has to start with a verb, as NewerFileReason does.
    return QStringLiteral("„%1“ %2; Trepix lässt die Datei, wie sie ist, und beginnt ohne sie.").arg(name, reason);
}

QString DamagedLine(const QString& reason, const QString& keptAs)
{
    if (keptAs.isEmpty())
        return QStringLiteral("Die gespeicherten Daten sind beschädigt (%1) und konnten nicht "
                              "beiseitegelegt werden; Trepix beginnt ohne sie.")
            .arg(reason);
    // Only the last part of the path is shown: "/a/b.json" becomes "b.json".
    return QStringLiteral("Die gespeicherten Daten sind beschädigt (%1); die Datei liegt jetzt "
                          "als „%2“ daneben, Trepix beginnt ohne sie.")
        .arg(reason, QFileInfo(keptAs).fileName());
}

QString GameNotRegularLine(const QString& name, mode_t type)
{
    return QStringLiteral("„%1“ %2; das offene Spiel kann nicht fortgesetzt werden.")
        .arg(name, NotRegularReason(type));
}

QString DamagedGameLine(const QString& reason, const QString& keptAs)
{
    if (keptAs.isEmpty())
        return QStringLiteral("Das offene Spiel ist beschädigt (%1) und konnte nicht beiseitegelegt "
                              "werden; es wird nicht fortgesetzt.")
            .arg(reason);
    return QStringLiteral("Das offene Spiel ist beschädigt (%1); die Datei liegt jetzt als „%2“ "
                          "daneben, es wird nicht fortgesetzt.")
        .arg(reason, QFileInfo(keptAs).fileName());
}

QString InvalidDataText(const QString& reason)
{
    return QStringLiteral("ungültige Daten: %1").arg(reason);
}

QString LockedText()
{
    return QStringLiteral("die Datei ist von einem anderen Trepix gesperrt");
}

QString DamagedNotMovedText()
{
    return QStringLiteral("die beschädigte Datei lässt sich nicht beiseitelegen");
}

QString TooLargeText()
{
    // Matches what Shrink can leave: it drops no best time, so the data may still be too large
    // afterwards.
    return QStringLiteral("die Daten wären %1, auch nur mit den Bestzeiten").arg(SizeLimitText());
}

QString LeftAloneText(const QString& name, const QString& reason)
{
    return QStringLiteral("„%1“ %2").arg(name, reason);
}

QString GoneText(const QString& name)
{
    return QStringLiteral("„%1“ ist nicht mehr da").arg(name);
}

}  // namespace trepix
