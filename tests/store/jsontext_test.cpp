/*
 * Checks what JsonWriter writes and what FindRepeatedKey finds in JSON text. The writer tests add
 * values to its out text, compare the bytes, and pass them through ReadBack to see that Qt's
 * parser gets the same value again. The key tests run a table of documents, each first shown to
 * parse, and compare the key and the path of steps leading to the object that holds it. The last
 * test feeds broken bytes and looks at no result, only that the scan ends without reading outside
 * its buffer.
 */
#include "jsontext.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace trepix {
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// RepeatedKey. Without it a failed comparison would not show the key and path in readable form.
inline void PrintTo(const RepeatedKey& repeated, std::ostream* os)
{
    *os << '"' << repeated.key.toStdString() << "\" at";
    // The steps run from the outermost value inwards: key "grade" with the steps "solved" and 2
    // prints as "grade" at solved 2. An empty path, meaning the outermost object, prints nothing
    // after "at".
    for (const JsonStep& step : repeated.path)
        *os << ' ' << (step.inArray ? std::to_string(step.index) : step.key.toStdString());
}
}  // namespace trepix

namespace {

using trepix::JsonStep;
using trepix::JsonWriter;
using trepix::RepeatedKey;

// The code units of a literal, zeros and lone surrogates included.
template <std::size_t N>
QString Utf16(const char16_t (&units)[N])
{
    // The length is given because a search for the terminating zero would stop at a zero inside
    // the text. N counts the literal's own terminator, hence N - 1: a literal of one lone
    // surrogate has N = 2 and yields one code unit.
    return QString(reinterpret_cast<const QChar*>(units), qsizetype(N - 1));
}

// What Qt's reader makes of the text as the one element of an array.
QJsonValue ReadBack(const QByteArray& value)
{
    QJsonParseError error{};
    // The brackets make a document of a bare string, number or truth value. If parsing fails, the
    // document's array is empty and at(0) gives an undefined value, so the caller's own checks
    // fail too.
    const QJsonDocument document = QJsonDocument::fromJson("[" + value + "]", &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << value.constData();
    return document.array().at(0);
}

// Each text written exactly so, and read back by Qt's reader as the same
// text.
TEST(JsonWriter, StringsAreEscapedOnlyWhereJsonOrUtf8Needs)
{
    const struct {
        const char* what;
        QString text;
        QByteArray written;
    } cases[] = {
        {"empty", QString(), R"("")"},
        {"plain", QStringLiteral("Hilfe geben"), R"("Hilfe geben")"},
        {"quote and backslash", QStringLiteral("a\"b\\c"), R"("a\"b\\c")"},
        {"a backslash before a quote", QStringLiteral("\\\""), R"("\\\"")"},
        {"what only looks like an escape", QStringLiteral("\\u0066"), R"("\\u0066")"},
        {"control characters and DEL", Utf16(u"\u0000\u0001\n\t\u001f\u007f"),
         R"("\u0000\u0001\u000a\u0009\u001f\u007f")"},
        {"the slash stays", QStringLiteral("1/2"), R"("1/2")"},
        {"two bytes of UTF-8", Utf16(u"\u0080\u00e4\u00ff\u07ff"), "\"\xc2\x80\xc3\xa4\xc3\xbf\xdf\xbf\""},
        {"three bytes of UTF-8", Utf16(u"\u0800\u20ac\ufffd\uffff"), "\"\xe0\xa0\x80\xe2\x82\xac\xef\xbf\xbd\xef\xbf\xbf\""},
        {"a surrogate pair", Utf16(u"\U0001F600"), "\"\xf0\x9f\x98\x80\""},
        {"the highest pair", Utf16(u"\U0010FFFF"), "\"\xf4\x8f\xbf\xbf\""},
        {"a lone high surrogate", Utf16(u"a\xd83d" u"b"), R"("a\ud83db")"},
        {"a lone low surrogate", Utf16(u"\xde00"), R"("\ude00")"},
        {"a high surrogate at the end", Utf16(u"x\xdbff"), R"("x\udbff")"},
        {"a pair the wrong way round", Utf16(u"\xde00\xd83d"), R"("\ude00\ud83d")"},
        {"two highs, then a low", Utf16(u"\xd83d\xd83d\xde00"), "\"\\ud83d\xf0\x9f\x98\x80\""},
        // Qt's reader drops a byte order mark that begins a string.
        {"a byte order mark first", Utf16(u"\ufeffa\ufeff"), "\"\\ufeffa\xef\xbb\xbf\""},
        {"a byte order mark after another", Utf16(u"\ufeff\ufeff"), "\"\\ufeff\xef\xbb\xbf\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new writer for each case, since out keeps growing with every value added.
        JsonWriter json;
        json.String(c.text);
        EXPECT_EQ(json.out, c.written);
        const QJsonValue read = ReadBack(json.out);
        // toString() gives an empty string for a value that is no string, so without this check
        // the "empty" case would pass on a wrong type.
        EXPECT_TRUE(read.isString());
        EXPECT_EQ(read.toString(), c.text);
    }
}

TEST(JsonWriter, NumbersAndTruthValuesReadBackTheSame)
{
    // The limits of qint64 lie beyond 2^53, up to which a double holds every integer exactly. A
    // number that went through a double would show here: the maximum, 2^63 - 1, would round to
    // 2^63.
    for (const qint64 n : {qint64{0}, qint64{-1}, qint64{315'360'000'000}, (qint64{1} << 53) - 1,
                           std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}) {
        SCOPED_TRACE(n);
        JsonWriter json;
        json.Number(n);
        EXPECT_EQ(json.out, QByteArray::number(n));
        EXPECT_EQ(ReadBack(json.out).toInteger(), n);
    }
    for (const bool b : {false, true}) {
        JsonWriter json;
        json.Boolean(b);
        // Comparing whole values checks the type as well, so a 0 written for false would not pass.
        EXPECT_EQ(ReadBack(json.out), QJsonValue(b));
    }
}

// Values are added to what the caller wrote, in order.
TEST(JsonWriter, AddsToTheTextSoFar)
{
    JsonWriter json;
    // The caller writes brackets, keys, commas and spaces itself; the writer's methods add the
    // bare value and no separator.
    json.out += "{\"a\": ";
    json.Number(7);
    json.out += ", \"b\": [";
    json.Boolean(false);
    json.out += ", ";
    json.String(QStringLiteral("x"));
    json.out += "]}";
    EXPECT_EQ(json.out, R"({"a": 7, "b": [false, "x"]})");
}

JsonStep Key(const char* key)
{
    return {false, QString::fromUtf8(key), 0};
}

JsonStep Element(qsizetype index)
{
    // Indexes count from 0, so Element(2) is the third element of its array.
    return {true, QString(), index};
}

// Many keys, so that an object's keys are looked up in a set: "k1".."kN",
// then the extra ones.
QByteArray ManyKeys(int count, const QByteArray& extra)
{
    QByteArray text = "{";
    // Each pair ends in a comma, so extra must hold at least one more pair or the object would not
    // parse. ManyKeys(2, "\"k1\": 0") gives {"k1": 1, "k2": 2, "k1": 0}.
    for (int i = 1; i <= count; ++i)
        text += "\"k" + QByteArray::number(i) + "\": " + QByteArray::number(i) + ", ";
    return text + extra + "}";
}

TEST(RepeatedKeys, TheFirstKeyAnObjectHoldsTwiceIsFoundWithTheWayToIt)
{
    const struct {
        const char* what;
        QByteArray json;
        std::optional<RepeatedKey> found;
    } cases[] = {
        {"none", R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})", std::nullopt},
        {"empty object", "{}", std::nullopt},
        {"in the outermost object", R"({"a": 1, "b": 2, "a": 3})", RepeatedKey{"a", {}}},
        {"the first of two", R"({"b": 1, "a": 1, "a": 2, "b": 2})", RepeatedKey{"a", {}}},
        {"keys differ by case", R"({"a": 1, "A": 2})", std::nullopt},
        {"a key as a value is no key", R"({"a": "a", "b": "a"})", std::nullopt},
        {"keys inside texts are none", R"({"t": "\"t\": 1, {\"t\": 2}", "u": ["t", ":", "{"]})", std::nullopt},
        {"the same key at another depth", R"({"a": {"a": {"a": 1}}})", std::nullopt},
        {"in a nested object",
         R"({"x": 1, "solved": [{"a": 1}, {"a": 2}, {"grade": 1, "grade": 2}]})",
         RepeatedKey{"grade", {Key("solved"), Element(2)}}},
        {"deeper still", R"([0, [1, {"k": {"a": 1, "a": 1}}]])",
         RepeatedKey{"a", {Element(1), Element(1), Key("k")}}},
        {"after a closed object", R"({"a": {"b": 1}, "c": [], "a": 2})", RepeatedKey{"a", {}}},
        {"differing only as written: an escape", R"({"format": 2, "\u0066ormat": 3})", RepeatedKey{"format", {}}},
        {"differing only as written: both escaped", R"({"\u0061": 1, "\u0041": 2, "\u0061": 3})", RepeatedKey{"a", {}}},
        {"an escaped quote", R"({"\"": 1, "\u0022": 2})", RepeatedKey{"\"", {}}},
        {"an escaped backslash ends no key", R"({"a\\": 1, "a\\": 2})", RepeatedKey{"a\\", {}}},
        {"an escaped character beyond ASCII", "{\"\xc3\xa4\": 1, \"\\u00e4\": 2}", RepeatedKey{"\xc3\xa4", {}}},
        {"an escaped surrogate pair", "{\"\\ud83d\\ude00\": 1, \"\xf0\x9f\x98\x80\": 2}",
         RepeatedKey{"\xf0\x9f\x98\x80", {}}},
        {"escapes that differ", R"({"\u0061": 1, "\u0062": 2})", std::nullopt},
        // Qt's reader drops a byte order mark that begins a key, and only there.
        {"a key begun with a byte order mark", "{\"\xef\xbb\xbf" "a\": 1, \"a\": 2}", RepeatedKey{"a", {}}},
        {"a byte order mark later in a key", "{\"a\xef\xbb\xbf\": 1, \"a\": 2}", std::nullopt},
        {"many keys", ManyKeys(40, R"("k41": 0)"), std::nullopt},
        {"many keys, one twice", ManyKeys(40, R"("k17": 0)"), RepeatedKey{"k17", {}}},
        {"many keys, the one that starts the set twice", ManyKeys(17, R"("k17": 0)"), RepeatedKey{"k17", {}}},
        {"many keys, one escaped", ManyKeys(30, R"("k\u0032": 0)"), RepeatedKey{"k2", {}}},
        // An object after one of many keys starts afresh.
        {"an object after many keys", "[" + ManyKeys(40, "\"a\": 0") + ", {\"k1\": 1, \"a\": 2}]", std::nullopt},
        {"an object after many keys, with one twice", "[" + ManyKeys(40, "\"a\": 0") + ", {\"k1\": 1, \"k1\": 2}]",
         RepeatedKey{"k1", {Element(1)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Qt's parser accepts repeated keys, so every row must pass here. A mistyped row would
        // otherwise test the scan on broken text, where its answer means nothing.
        ASSERT_FALSE(QJsonDocument::fromJson(c.json).isNull()) << "the case is no JSON: " << c.json.constData();
        EXPECT_EQ(trepix::FindRepeatedKey(c.json), c.found);
    }
}

// Whatever the bytes, the scan stays within them and closes no more than it
// opened; what it says of them means nothing. Each is held in a buffer of
// exactly its size, so that a read past it shows under the address
// sanitizer.
TEST(RepeatedKeys, BytesThatAreNoJsonAreScannedWithinThem)
{
    for (const std::string_view bytes : {"}}]]{\"a\": 1, \"a\"", "{\"a\\", "{\"a", "[,,{,\"x\"", "{\"\\u12", ",\"\\",
                                         "{\"a\":{\"b\":{\"c\"", "]]]]]]]]]]]][[", "\"\\"}) {
        SCOPED_TRACE(bytes);
        // A literal is followed by its terminating zero, which would hide a read one byte too far,
        // so the bytes are copied without it. fromRawData makes no copy of its own, so the scan
        // reads this very buffer, which must outlive the call.
        const std::vector<char> exact(bytes.begin(), bytes.end());
        (void)trepix::FindRepeatedKey(QByteArray::fromRawData(exact.data(), qsizetype(exact.size())));
    }
}

}  // namespace
