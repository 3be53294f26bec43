#include "jsontext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_set>

namespace trepix {

void JsonWriter::Escape(char16_t c)
{
    static const char hex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hex[(c >> shift) & 0xF];
}

void JsonWriter::Utf8(char32_t c)
{
    if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
    }
    out += char(0x80 | (c & 0x3F));
}

namespace {

// The text scanned once, keeping for every object and array open at the
// point reached its keys so far or its element; strings are skipped whole,
// so what looks like a key inside one is none.
class RepeatedKeys {
public:
    explicit RepeatedKeys(const QByteArray& bytes) : text_(bytes.constData()), size_(bytes.size()) {}

    std::optional<RepeatedKey> Find()
    {
        qsizetype depth = 0;
        for (qsizetype i = 0; i < size_; ++i) {
            switch (text_[i]) {
            case '"': {
                const qsizetype start = i + 1;
                bool escaped = false;
                for (++i; i < size_ && text_[i] != '"'; ++i)
                    if (text_[i] == '\\') {
                        escaped = true;
                        ++i;
                    }
                if (depth > 0 && frames_[std::size_t(depth - 1)].expectKey) {
                    Frame& frame = frames_[std::size_t(depth - 1)];
                    frame.expectKey = false;
                    // A string cut short by the end of the text ends there.
                    const std::string_view key = Key(start, std::min(i, size_), escaped);
                    if (frame.Holds(key))
                        return Report(depth, key);
                    frame.Add(key);
                }
                break;
            }
            case '{':
            case '[':
                if (std::size_t(depth) == frames_.size())
                    frames_.emplace_back();
                frames_[std::size_t(depth)].Open(text_[i] == '{');
                ++depth;
                break;
            case '}':
            case ']':
                if (depth > 0)
                    --depth;
                break;
            case ',':
                if (depth == 0)
                    break;
                if (Frame& frame = frames_[std::size_t(depth - 1)]; frame.object)
                    frame.expectKey = true;
                else
                    ++frame.index;
                break;
            default:
                break;
            }
        }
        return std::nullopt;
    }

private:
    // An object or an array being read: an object's keys so far, an array's
    // element.
    struct Frame {
        bool object = false;
        bool expectKey = false;
        qsizetype index = 0;
        std::vector<std::string_view> keys;
        // Beyond a few keys, an object's keys are looked up here.
        std::unordered_set<std::string_view> many;

        void Open(bool isObject)
        {
            object = isObject;
            expectKey = isObject;
            index = 0;
            keys.clear();
            // A set that held a great many keys is let go rather than
            // cleared, which would walk all its buckets at every object.
            if (!many.empty())
                std::unordered_set<std::string_view>().swap(many);
        }
        bool Holds(std::string_view key) const
        {
            if (keys.size() > ManyKeys)
                return many.contains(key);
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        }
        void Add(std::string_view key)
        {
            keys.push_back(key);
            if (keys.size() == ManyKeys + 1)
                many.insert(keys.begin(), keys.end());
            else if (keys.size() > ManyKeys + 1)
                many.insert(key);
        }
    };
    static constexpr std::size_t ManyKeys = 16;

    static QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

    // The key between the quotes at start and end as Qt's reader reads it:
    // with escapes read and without a byte order mark that begins it.
    std::string_view Key(qsizetype start, qsizetype end, bool escaped)
    {
        const std::string_view raw(text_ + start, std::size_t(end - start));
        if (!escaped && !raw.starts_with("\xEF\xBB\xBF"))
            return raw;
        const QJsonDocument one = QJsonDocument::fromJson("[\"" + QByteArray(raw.data(), qsizetype(raw.size())) + "\"]");
        const QByteArray& read = decoded_.emplace_back(one.array().at(0).toString().toUtf8());
        return std::string_view(read.constData(), std::size_t(read.size()));
    }

    // The key found twice in the object open at depth, with the way there.
    RepeatedKey Report(qsizetype depth, std::string_view key) const
    {
        RepeatedKey repeated{Text(key), {}};
        for (qsizetype level = 0; level + 1 < depth; ++level) {
            const Frame& frame = frames_[std::size_t(level)];
            JsonStep& step = repeated.path.emplace_back();
            step.inArray = !frame.object;
            if (frame.object && !frame.keys.empty())
                step.key = Text(frame.keys.back());
            else if (!frame.object)
                step.index = frame.index;
        }
        return repeated;
    }

    const char* text_;
    qsizetype size_;
    std::vector<Frame> frames_;
    std::deque<QByteArray> decoded_;  // keys with escapes, read; kept while the views into them live
};

}  // namespace

std::optional<RepeatedKey> FindRepeatedKey(const QByteArray& json)
{
    return RepeatedKeys(json).Find();
}

}  // namespace trepix
