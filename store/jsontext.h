// JSON as text, for the files the game writes often: a writer that puts the
// text together by hand, and a scan for keys written twice in one object,
// which Qt's reader passes over without a word. Nothing here knows what the
// files hold; storeformat.h lays out the game's files with it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace trepix {

// Writes JSON by hand: building a QJsonDocument costs several times what the
// text itself does, and the caller decides where lines break. The caller
// writes the punctuation into out; the writer adds values.
class JsonWriter {
public:
    QByteArray out;  // the text so far, UTF-8

    // A string in quotes. Quotes and backslashes are escaped, control
    // characters and DEL written as \u00XX, a lone half of a surrogate pair
    // (which has no UTF-8 form) as \uXXXX, and so is a byte order mark
    // (U+FEFF) that begins the string, which Qt's reader would drop as
    // such; every other character as UTF-8.
    // Inline, as the files' texts are many and short.
    void String(const QString& text)
    {
        out += '"';
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (c == u'"' || c == u'\\') {
                out += '\\';
                out += char(c);
            } else if (c < 0x20 || c == 0x7F) {
                Escape(c);
            } else if (c < 0x80) {
                out += char(c);
            } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                Utf8(QChar::surrogateToUcs4(c, text[i + 1].unicode()));
                ++i;
            } else if (QChar::isSurrogate(c) || (c == 0xFEFF && i == 0)) {
                Escape(c);
            } else {
                Utf8(c);
            }
        }
        out += '"';
    }
    void Number(qint64 n) { out += QByteArray::number(n); }
    void Boolean(bool b) { out += b ? "true" : "false"; }

private:
    void Escape(char16_t c);
    void Utf8(char32_t c);
};

// A step on the way from the outermost value into it: an entry of an
// object, by its key, or an element of an array, by its place.
struct JsonStep {
    bool inArray = false;
    QString key;          // in an object: the entry's key, escapes read
    qsizetype index = 0;  // in an array: the element's place, from 0

    friend bool operator==(const JsonStep&, const JsonStep&) = default;
};

// A key written twice in one object, and where that object lies.
struct RepeatedKey {
    QString key;                 // escapes read
    std::vector<JsonStep> path;  // from the outermost value to the object; empty when it is that value

    friend bool operator==(const RepeatedKey&, const RepeatedKey&) = default;
};

// Qt's JSON reader keeps the last of two entries with the same key in one
// object and drops the first one's value. This finds the first key, in the
// order of the text, that an object holds twice; nothing when none does.
// The keys of one object are compared as written unless one holds an
// escape, which is read first ("\u0066ormat" is "format"), or begins with
// a byte order mark, which Qt's reader drops there. Keys are
// compared as UTF-8: a lone half of a surrogate pair, which has no UTF-8
// form, counts as U+FFFD, so "\ud800" and "\udc00" are taken for the same
// key although Qt's reader keeps both.
//
// json should be text Qt's reader accepted; for any other bytes the answer
// means nothing, but the scan stays within them.
std::optional<RepeatedKey> FindRepeatedKey(const QByteArray& json);

}  // namespace trepix
