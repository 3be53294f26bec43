// Fuzz target: the JSON text the saved data is written in and read from
// (jsontext.h), apart from what the files hold.
//
// The bytes as JSON: the scan for keys written twice never reads outside
// them, whatever they are; on text Qt's reader accepts it finds a key
// exactly when some object holds one twice. Qt's reader keeps one entry per
// key, so that is when its objects hold fewer distinct keys, compared as
// UTF-8 as the scan compares them, than the text has entries.
//
// The bytes as UTF-16 text: what the writer makes of it, with a number and a
// truth value, is valid UTF-8 without a raw control character, and Qt's
// reader reads back the same text, number and value; two keys written into
// one object are found twice exactly when they are the same as UTF-8.
//
// Built with libFuzzer under clang; otherwise a small driver replays the
// inputs named on its command line.
#include "fuzz_check.h"
#include "json_entries.h"
#include "jsontext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSet>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

using trepix::FindRepeatedKey;
using trepix::JsonWriter;
using trepix::RepeatedKey;

// The distinct keys of every object in value and below, as UTF-8.
int DistinctKeys(const QJsonValue& value)
{
    int count = 0;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        QSet<QByteArray> keys;
        for (auto it = object.begin(); it != object.end(); ++it) {
            keys.insert(it.key().toUtf8());
            count += DistinctKeys(it.value());
        }
        count += int(keys.size());
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            count += DistinctKeys(element);
    }
    return count;
}

void ScanAgreesWithQt(const QByteArray& bytes)
{
    // Never beyond the bytes: no copy, which would end in a zero byte.
    const std::optional<RepeatedKey> found = FindRepeatedKey(bytes);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return;
    const QJsonValue root = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    FUZZ_CHECK(found.has_value() == (DistinctKeys(root) < EntriesIn(bytes)));
}

// The bytes as UTF-16 code units, lone surrogates and all.
QString Utf16(const std::uint8_t* data, std::size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);
    return text;
}

bool NoRawControlCharacter(const QByteArray& json)
{
    return std::none_of(json.begin(), json.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

void WrittenReadsBack(const QString& text, qint64 number, bool truth)
{
    JsonWriter json;
    json.out += '[';
    json.String(text);
    json.out += ", ";
    json.Number(number);
    json.out += ", ";
    json.Boolean(truth);
    json.out += ']';
    FUZZ_CHECK(json.out.isValidUtf8());
    FUZZ_CHECK(NoRawControlCharacter(json.out));
    QJsonParseError error{};
    const QJsonArray read = QJsonDocument::fromJson(json.out, &error).array();
    FUZZ_CHECK(error.error == QJsonParseError::NoError);
    FUZZ_CHECK(read.size() == 3);
    FUZZ_CHECK(read[0].isString() && read[0].toString() == text);
    FUZZ_CHECK(read[1].isDouble() && read[1].toInteger() == number);
    FUZZ_CHECK(read[2].isBool() && read[2].toBool() == truth);
}

// {first: 1, second: [{second: 2}]}: only the outer object can hold a key
// twice.
void KeysAreFoundTwiceAsUtf8(const QString& first, const QString& second)
{
    JsonWriter json;
    const auto key = [&json](const QString& text, const char* after) {
        json.String(text);
        json.out += after;
    };
    json.out += '{';
    key(first, ": 1, ");
    key(second, ": [{");
    key(second, ": 2}]}");
    const std::optional<RepeatedKey> found = FindRepeatedKey(json.out);
    const QByteArray utf8 = first.toUtf8();
    FUZZ_CHECK(found.has_value() == (utf8 == second.toUtf8()));
    if (found) {
        FUZZ_CHECK(found->key == QString::fromUtf8(utf8));
        FUZZ_CHECK(found->path.empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScanAgreesWithQt(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));

    const QString text = Utf16(data, size);
    qint64 number = 0;
    std::memcpy(&number, data, std::min(size, sizeof number));
    WrittenReadsBack(text, number, size % 2 == 1);
    const QString first = text.left(text.size() / 2);
    KeysAreFoundTwiceAsUtf8(first, text.mid(first.size()));
    KeysAreFoundTwiceAsUtf8(first, first);
    return 0;
}
