// The aids a game used, by the names the files give them: their keys
// (AidKey). Reading turns every name AidFromName knows, the captions
// earlier versions of the game wrote included, into its key, and writing
// does the same; a name it does not know, say an aid of a later version, is
// read and written as it is.
#pragma once

#include "aids.h"

#include <QString>
#include <QStringList>

namespace trepix {

// The name the file gives an aid: its key when AidFromName knows name,
// else name unchanged.
QString StoredAidName(const QString& name);
// The keys of aids, in their order.
QStringList AidNames(const AidList& aids);
// The aids names stand for: those AidFromName knows, in the order of
// names, each once; any other name is left out.
AidList AidsFromNames(const QStringList& names);

}  // namespace trepix
