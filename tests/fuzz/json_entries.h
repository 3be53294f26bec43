// What the fuzz targets of the saved data count in a JSON text.
#pragma once

#include <QByteArray>

// The entries of all the objects in a JSON text: its colons outside
// strings.
inline int EntriesIn(const QByteArray& text)
{
    int entries = 0;
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ':') {
            ++entries;
        }
    }
    return entries;
}
