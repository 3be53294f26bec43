// The German lines and phrases the store gives the player: why a file was
// not read or is left alone, where a damaged one went, and why a save
// wrote nothing (Store::FailureText). The window words the rest around
// them.
#pragma once

#include <QString>

#include <sys/types.h>

namespace trepix {

// Why a write failed, from errno: "kein Platz mehr auf dem Datenträger".
QString WriteErrorText(int error);
// Why no lock file could be made: error is what its folder shows (an errno
// value, ENOENT when it is gone), 0 when it shows nothing.
QString NoLockFileText(int error);

// Why a file that is there is not read: no regular file (its type is
// S_IFDIR, S_IFIFO, ...), larger than the limit, not readable, or one of a
// newer Trepix. The other reasons come from ParseStore and ParseGame.
QString NotRegularReason(mode_t type);
QString TooLargeReason();
QString UnreadableReason();
QString NewerFileReason();

// The line Load gives for the main file: left alone, or damaged and kept
// aside as keptAs (empty when it could not be moved). name is the file's.
QString LeftAloneLine(const QString& name, const QString& reason);
QString DamagedLine(const QString& reason, const QString& keptAs);
// The same for the unfinished game's file.
QString GameNotRegularLine(const QString& name, mode_t type);
QString DamagedGameLine(const QString& reason, const QString& keptAs);

// Why a save wrote nothing, as Store::FailureText says it.
QString InvalidDataText(const QString& reason);
QString LockedText();
QString DamagedNotMovedText();
QString TooLargeText();
QString LeftAloneText(const QString& name, const QString& reason);
QString GoneText(const QString& name);

}  // namespace trepix
