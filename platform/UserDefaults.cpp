#include "platform/UserDefaults.h"

#include "platform/RapidJson.h"

#include <QByteArrayView>
#include <QScopeGuard>
#include <QStandardPaths>

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// RapidJSON rather than Qt's JSON: Qt reads a string holding escapes one character at a time,
// and the saved translations are one long string full of escaped quotes. With ten thousand of
// them, reading the file took most of a launch's time with the library.

namespace tolvane {

namespace {

using JsonValue = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// Binary values are stored readably where they can be: saved translations are UTF-8 JSON, and a
// user who opens the file should see them as text.
constexpr auto kTextData = "utf8";
constexpr auto kBinaryData = "base64";
constexpr double kLargestExactInteger = 9007199254740992.0; // 2^53
// Far above any real library (some fifty thousand saved translations of a paragraph each), and low
// enough that a file filled by mistake or malice is refused before it is read, not after it has
// taken the memory and the seconds of a launch.
constexpr qint64 kLargestFile = 32 * 1024 * 1024;
// Far beyond anything Tolvane writes (two levels); a file nested deeper is treated as damaged, so
// that writing its values back can never run out of stack. The reader stops at the first bracket
// beyond it, so a file of nothing but brackets costs no more than a few of them.
constexpr int kDeepestNesting = 64;
// Iterative: a hostile file of nested brackets must not exhaust the stack while it is read.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

bool isUtf8Text(QByteArrayView bytes) {
    return bytes.isValidUtf8();
}

// A handler that hands every token on to the document, and stops the reader at the first bracket
// nested deeper than the limit, or at the first string or key that is not UTF-8 (which could not be
// written back), before the rest of the file is built.
class ReadingLimits {
public:
    using Ch = char;
    enum class Stop { none, tooDeep, notUtf8 };

    explicit ReadingLimits(rapidjson::Document& document) : m_document(document) {}

    Stop stop() const { return m_stop; }

    bool Null() { return m_document.Null(); }
    bool Bool(bool value) { return m_document.Bool(value); }
    bool Int(int value) { return m_document.Int(value); }
    bool Uint(unsigned value) { return m_document.Uint(value); }
    bool Int64(int64_t value) { return m_document.Int64(value); }
    bool Uint64(uint64_t value) { return m_document.Uint64(value); }
    bool Double(double value) { return m_document.Double(value); }
    bool RawNumber(const Ch* text, rapidjson::SizeType length, bool copy) {
        return m_document.RawNumber(text, length, copy);
    }
    bool String(const Ch* text, rapidjson::SizeType length, bool copy) {
        return isText(text, length) && m_document.String(text, length, copy);
    }
    bool Key(const Ch* text, rapidjson::SizeType length, bool copy) {
        return isText(text, length) && m_document.Key(text, length, copy);
    }
    bool StartObject() { return enter() && m_document.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --m_depth;
        return m_document.EndObject(members);
    }
    bool StartArray() { return enter() && m_document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --m_depth;
        return m_document.EndArray(elements);
    }

private:
    bool enter() {
        if (++m_depth <= kDeepestNesting) return true;
        m_stop = Stop::tooDeep;
        return false;
    }
    // The reader checks no encoding itself (that would turn its fast string copy off, and it lets a
    // lone low surrogate escape through anyway).
    bool isText(const Ch* text, rapidjson::SizeType length) {
        if (isUtf8Text(QByteArrayView(text, length))) return true;
        m_stop = Stop::notUtf8;
        return false;
    }

    rapidjson::Document& m_document;
    int m_depth = 0;
    Stop m_stop = Stop::none;
};

// The line the reader stopped on, counted from one, for a message that sends the user there.
qsizetype lineAt(const QByteArray& bytes, size_t offset) {
    const auto end = bytes.begin() + std::min(static_cast<qsizetype>(offset), bytes.size());
    return std::count(bytes.begin(), end, '\n') + 1;
}

// Its own type, so that the writer takes its plain path for keys, which escapes every control
// character.
struct WriteAllocator : rapidjson::CrtAllocator {};
using WriteBuffer = rapidjson::GenericStringBuffer<rapidjson::UTF8<>, WriteAllocator>;

QString toQString(const JsonValue& string) {
    return QString::fromUtf8(string.GetString(), static_cast<qsizetype>(string.GetStringLength()));
}

JsonValue toJson(const QByteArray& utf8, Allocator& allocator) {
    return JsonValue(utf8.constData(), static_cast<rapidjson::SizeType>(utf8.size()), allocator);
}

JsonValue toJson(const QString& text, Allocator& allocator) {
    return toJson(text.toUtf8(), allocator);
}

// The value as JSON. Text data is not copied: the value refers to `held`, which takes a share of
// the caller's bytes and must outlive it.
JsonValue encode(const UserDefaults::Value& value, Allocator& allocator, QByteArray& held) {
    return std::visit(
        [&](const auto& given) -> JsonValue {
            using T = std::decay_t<decltype(given)>;
            if constexpr (std::is_same_v<T, QString>) {
                return toJson(given, allocator);
            } else if constexpr (std::is_same_v<T, qint64>) {
                return JsonValue(static_cast<int64_t>(given));
            } else if constexpr (std::is_same_v<T, bool>) {
                return JsonValue(given);
            } else if constexpr (std::is_same_v<T, QStringList>) {
                JsonValue list(rapidjson::kArrayType);
                list.Reserve(static_cast<rapidjson::SizeType>(given.size()), allocator);
                for (const QString& element : given)
                    list.PushBack(toJson(element, allocator), allocator);
                return list;
            } else {
                const QByteArray& bytes = given;
                JsonValue data(rapidjson::kObjectType);
                if (isUtf8Text(bytes)) {
                    // Bytes only lent (QByteArray::fromRawData) are copied, as their owner may free them.
                    held = bytes;
                    if (!held.data_ptr().isMutable()) held = QByteArray(bytes.constData(), bytes.size());
                    data.AddMember(JsonValue(kTextData, allocator),
                                   JsonValue(rapidjson::StringRef(held.constData(),
                                                                  static_cast<rapidjson::SizeType>(held.size()))),
                                   allocator);
                } else {
                    data.AddMember(JsonValue(kBinaryData, allocator), toJson(bytes.toBase64(), allocator),
                                   allocator);
                }
                return data;
            }
        },
        value);
}

std::optional<UserDefaults::Value> decode(const JsonValue& json) {
    if (json.IsString()) return toQString(json);
    if (json.IsBool()) return json.GetBool();
    if (json.IsInt64()) {
        const int64_t number = json.GetInt64();
        if (std::fabs(static_cast<double>(number)) > kLargestExactInteger) return std::nullopt;
        return static_cast<qint64>(number);
    }
    if (json.IsDouble()) {
        const double number = json.GetDouble();
        if (std::trunc(number) != number || std::fabs(number) > kLargestExactInteger) return std::nullopt;
        return static_cast<qint64>(number);
    }
    if (json.IsArray()) {
        QStringList list;
        list.reserve(json.Size());
        for (const JsonValue& element : json.GetArray()) {
            if (!element.IsString()) return std::nullopt;
            list.append(toQString(element));
        }
        return list;
    }
    if (json.IsObject() && json.MemberCount() == 1) {
        const auto& member = *json.MemberBegin();
        if (!member.value.IsString()) return std::nullopt;
        const QByteArray bytes(member.value.GetString(),
                               static_cast<qsizetype>(member.value.GetStringLength()));
        if (member.name == kTextData) return bytes;
        if (member.name == kBinaryData) {
            auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
            if (decoded) return *decoded;
        }
    }
    return std::nullopt;
}

// A document's memory pool only grows: each parse and each edit gets a fresh document, so that the
// pool holds one copy of the settings rather than one per write.
std::unique_ptr<rapidjson::Document> emptyDocument() {
    auto document = std::make_unique<rapidjson::Document>();
    document->SetObject();
    return document;
}

// The value stored under `key`, or none.
JsonValue* findValue(rapidjson::Document& document, const QByteArray& key) {
    // By index: comparing RapidJSON's member iterators is ambiguous in C++20.
    for (rapidjson::SizeType index = 0; index < document.MemberCount(); ++index) {
        auto& member = document.MemberBegin()[index];
        if (QByteArrayView(member.name.GetString(), member.name.GetStringLength()) == key)
            return &member.value;
    }
    return nullptr;
}

// A copy that holds every string itself: RapidJSON's own copy only refers to a string that the
// original refers to, such as text data held beside the document. Nested no deeper than the reader
// allows.
JsonValue ownedCopy(const JsonValue& value, Allocator& allocator) {
    if (value.IsString()) return JsonValue(value.GetString(), value.GetStringLength(), allocator);
    if (value.IsArray()) {
        JsonValue list(rapidjson::kArrayType);
        list.Reserve(value.Size(), allocator);
        for (const JsonValue& element : value.GetArray())
            list.PushBack(ownedCopy(element, allocator), allocator);
        return list;
    }
    if (value.IsObject()) {
        JsonValue object(rapidjson::kObjectType);
        for (rapidjson::SizeType index = 0; index < value.MemberCount(); ++index) {
            const auto& member = value.MemberBegin()[index];
            object.AddMember(JsonValue(member.name.GetString(), member.name.GetStringLength(), allocator),
                             ownedCopy(member.value, allocator), allocator);
        }
        return object;
    }
    return JsonValue(value, allocator);
}

// A copy of `document` with `key` set to `value` where it stood, or added last; without `key` when
// `value` is null. The value replaced is never copied: it may be the whole saved library; nor is the
// value set, when it is text data, which the copy refers to in `held` instead. Every other member
// is copied whole, so the copy refers to no bytes but `held`.
std::unique_ptr<rapidjson::Document> withMember(const rapidjson::Document& document, const QByteArray& key,
                                                const UserDefaults::Value* value, QByteArray& held) {
    auto changed = emptyDocument();
    Allocator& allocator = changed->GetAllocator();
    bool placed = false;
    for (rapidjson::SizeType index = 0; index < document.MemberCount(); ++index) {
        const auto& member = document.MemberBegin()[index];
        const bool isKey = QByteArrayView(member.name.GetString(), member.name.GetStringLength()) == key;
        if (isKey && !value) continue;
        JsonValue copy = isKey ? encode(*value, allocator, held) : ownedCopy(member.value, allocator);
        changed->AddMember(JsonValue(member.name, allocator), copy, allocator);
        placed = placed || isKey;
    }
    if (value && !placed) changed->AddMember(toJson(key, allocator), encode(*value, allocator, held), allocator);
    return changed;
}

// About what `value` takes in the file, escapes included; for reserving room.
size_t writtenSizeHint(const UserDefaults::Value* value) {
    constexpr size_t kSmall = 4096;
    if (!value) return kSmall;
    return std::visit(
        [](const auto& held) -> size_t {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>) {
                const auto size = static_cast<size_t>(held.size());
                return kSmall + size + size / 4;
            } else {
                return kSmall;
            }
        },
        *value);
}

// The first byte from `at` that a JSON string cannot hold as it is: a quote, a backslash or a
// control character.
const char* nextToEscape(const char* at, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    for (; end - at >= 16; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Unsigned: bytes of 0x80 and above are the rest of UTF-8, never control characters.
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(block, lastControl), lastControl);
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)), control);
        if (const int found = _mm_movemask_epi8(special)) return at + __builtin_ctz(found);
    }
#endif
    for (; at < end; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < 0x20 || byte == '"' || byte == '\\') return at;
    }
    return end;
}

// RapidJSON's pretty writer, with strings escaped a run at a time: its own writer goes byte by byte
// (its vector path lets some control characters through), which took most of a save with a large
// library. Escapes as RapidJSON does.
class JsonWriter : public rapidjson::PrettyWriter<WriteBuffer> {
public:
    using PrettyWriter::PrettyWriter;

    bool String(const Ch* text, rapidjson::SizeType length, bool /*copy*/ = false) {
        PrettyPrefix(rapidjson::kStringType);
        os_->Put('"');
        const char* end = text + length;
        for (const char* at = text; at < end;) {
            const char* special = nextToEscape(at, end);
            std::copy(at, special, os_->Push(static_cast<size_t>(special - at)));
            if (special == end) break;
            putEscape(static_cast<unsigned char>(*special));
            at = special + 1;
        }
        os_->Put('"');
        return EndValue(true);
    }

private:
    void putEscape(unsigned char byte) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        static constexpr std::pair<char, char> kShortForms[] = {
            {'"', '"'}, {'\\', '\\'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}};
        os_->Put('\\');
        for (const auto& [raw, escaped] : kShortForms) {
            if (byte == static_cast<unsigned char>(raw)) {
                os_->Put(escaped);
                return;
            }
        }
        for (const char digit : {'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]})
            os_->Put(digit);
    }
};

} // namespace

UserDefaults::UserDefaults(QString filePath) : m_file(std::move(filePath)), m_document(emptyDocument()) {}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::standardFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tolvane/defaults.json";
}

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults(standardFilePath());
    return defaults;
}

bool UserDefaults::contains(const QString& key) const {
    refresh();
    return findValue(*m_document, key.toUtf8()) != nullptr;
}

std::optional<UserDefaults::Value> UserDefaults::storedValue(const QString& key) const {
    refresh();
    const JsonValue* stored = findValue(*m_document, key.toUtf8());
    if (!stored) return std::nullopt;
    // The text data last written goes out as a share of the very bytes, without a copy of them.
    if (stored->IsObject() && stored->MemberCount() == 1 && !m_heldText.isNull()) {
        const JsonValue& data = stored->MemberBegin()->value;
        if (data.IsString() && data.GetString() == m_heldText.constData()) return m_heldText;
    }
    return decode(*stored);
}

void UserDefaults::refresh() const {
    if (m_stamp && m_file.stamp() == *m_stamp) return;
    QString error;
    if (const auto contents = m_file.read(&error, kLargestFile)) {
        adopt(*contents);
        return;
    }
    m_document = emptyDocument();
    m_heldText.clear();
    m_stamp.reset();
    m_loadError = QStringLiteral("The settings file could not be read: %1.").arg(error);
}

void UserDefaults::adopt(const PrivateFile::Contents& contents) const {
    m_stamp = contents.stamp;
    m_loadError.reset();
    m_document = emptyDocument();
    m_heldText.clear();
    if (!contents.stamp.exists) return;
    // Also keeps out a zero byte, where the reader would stop.
    if (const auto stray = firstStrayControlCharacter(contents.bytes)) {
        m_loadError = QStringLiteral("The settings file is damaged at line %1: Unescaped control character.")
                          .arg(lineAt(contents.bytes, static_cast<size_t>(*stray)));
        return;
    }
    auto document = std::make_unique<rapidjson::Document>();
    auto stop = ReadingLimits::Stop::none;
    rapidjson::ParseResult parsed;
    auto parse = [&](rapidjson::Document& handler) {
        ReadingLimits limits(handler);
        rapidjson::StringStream stream(contents.bytes.constData());
        parsed = rapidjson::Reader().Parse<kParseFlags>(stream, limits);
        stop = limits.stop();
        return !parsed.IsError();
    };
    document->Populate(parse);
    const auto damagedHere = [&](const QString& why) {
        m_loadError = QStringLiteral("The settings file is damaged at line %1: %2")
                          .arg(lineAt(contents.bytes, parsed.Offset()))
                          .arg(why);
    };
    if (stop == ReadingLimits::Stop::tooDeep) {
        damagedHere(QStringLiteral("Nested too deeply."));
    } else if (stop == ReadingLimits::Stop::notUtf8) {
        damagedHere(QStringLiteral("Text that is not UTF-8."));
    } else if (parsed.IsError()) {
        damagedHere(QString::fromUtf8(rapidjson::GetParseError_En(parsed.Code())));
    } else if (!document->IsObject()) {
        m_loadError = QStringLiteral("The settings file is damaged: it does not hold settings.");
    } else {
        m_document = std::move(document);
    }
}

bool UserDefaults::set(const QString& key, const Value& value) {
    return change(key, &value);
}

bool UserDefaults::remove(const QString& key) {
    return change(key, nullptr);
}

bool UserDefaults::withLock(const std::function<void()>& body) {
    if (m_heldLock) {
        body();
        return true;
    }
    QString why;
    auto lock = m_file.lock(kLockWait, &why);
    if (!lock) return writeFailed(why);
    m_heldLock.emplace(std::move(*lock));
    const auto release = qScopeGuard([this] { m_heldLock.reset(); });
    body();
    return true;
}

bool UserDefaults::change(const QString& key, const Value* value) {
    // Another Tolvane may be writing at this moment: without the lock, the later of two writes
    // would drop the other's change, and both would report success.
    QString why;
    const auto lock = m_heldLock ? std::nullopt : m_file.lock(kLockWait, &why);
    if (!m_heldLock && !lock) return writeFailed(why);
    refresh();
    if (m_loadError) {
        m_writeError = m_loadError;
        return false;
    }
    const QByteArray name = key.toUtf8();
    if (!value && !findValue(*m_document, name)) {
        m_writeError.reset();
        return true; // nothing to write
    }
    QByteArray held;
    auto document = withMember(*m_document, name, value, held);
    WriteBuffer buffer;
    // Room for the whole file at once: growing a buffer of megabytes step by step copies it each time.
    buffer.Reserve(static_cast<size_t>(m_stamp ? m_stamp->size : 0) + writtenSizeHint(value));
    JsonWriter writer(buffer);
    // Never write a file the next launch would refuse to read.
    if (!document->Accept(writer)) return writeFailed(QStringLiteral("it could not be written as JSON"));
    if (buffer.GetSize() > static_cast<size_t>(kLargestFile))
        return writeFailed(QStringLiteral("it would be larger than %1 MB").arg(kLargestFile / (1024 * 1024)));
    const auto stamp = m_file.replace(
        QByteArray::fromRawData(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize())), &why);
    if (!stamp) {
        m_stamp.reset(); // whatever the attempt left is read afresh
        return writeFailed(why);
    }
    m_document = std::move(document);
    m_heldText = std::move(held);
    m_stamp = *stamp;
    m_writeError.reset();
    return true;
}

bool UserDefaults::writeFailed(const QString& why) {
    m_writeError = QStringLiteral("The settings file could not be written: %1.").arg(why);
    return false;
}

} // namespace tolvane
