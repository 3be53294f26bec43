// A cell's notes are single-byte Latin-1 text on the board; Qt holds text
// as UTF-16. The two conversions, in one place.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace trepix {

inline QString NotesToText(std::string_view notes)
{
    return QString::fromLatin1(notes.data(), static_cast<qsizetype>(notes.size()));
}

// A character beyond Latin-1 becomes '?'.
inline std::string TextToNotes(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace trepix
