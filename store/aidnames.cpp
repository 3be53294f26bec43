/*
 * Converts between aids and their stored names through one table of key texts, which is built on
 * first use. A single name is compared with that table first and parsed only if no key matches; a
 * list of names is parsed entry by entry.
 */
#include "aidnames.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>

namespace trepix {

namespace {

// The aids' keys as text, made once, in the order of AllAids.
const std::array<QString, std::size(AllAids)>& KeyTexts()
{
    // Built once and never changed, so the references KeyText returns stay valid between calls.
    static const std::array<QString, std::size(AllAids)> texts = [] {
        std::array<QString, std::size(AllAids)> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const std::string_view key = AidKey(AllAids[i]);
            made[i] = QString::fromLatin1(key.data(), qsizetype(key.size()));
        }
        return made;
    }();
    return texts;
}

std::optional<Aid> AidOfName(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    return AidFromName(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

const QString& KeyText(Aid aid)
{
    // The position in AllAids is also the index into KeyTexts, so aid must occur in AllAids.
    const auto* at = std::find(std::begin(AllAids), std::end(AllAids), aid);
    return KeyTexts()[std::size_t(at - std::begin(AllAids))];
}

}  // namespace

QString StoredAidName(const QString& name)
{
    // Most names are keys already and need no look-up.
    for (const QString& key : KeyTexts())
        if (name == key)
            return key;
    if (const std::optional<Aid> aid = AidOfName(name))
        return KeyText(*aid);
    return name;
}

QStringList AidNames(const AidList& aids)
{
    QStringList names;
    names.reserve(qsizetype(aids.size()));
    for (const Aid aid : aids)
        names.append(KeyText(aid));
    return names;
}

AidList AidsFromNames(const QStringList& names)
{
    // Duplicates are judged by aid, not by spelling: two different names for one aid leave a
    // single entry, at the first one's place.
    AidList aids;
    for (const QString& name : names)
        if (const std::optional<Aid> aid = AidOfName(name);
            aid && std::find(aids.begin(), aids.end(), *aid) == aids.end())
            aids.push_back(*aid);
    return aids;
}

}  // namespace trepix
