#include "core/app/Json.h"

#include "core/app/JsonParse.h"
#include "core/app/VDebug.h"
#include "core/files/AtomicWrite.h"
#include "core/files/FileLimits.h"
#include "core/files/QvFile.h"

#include "core/app/RapidJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

// The largest settings file read, and so the largest written: a file the reader would refuse
// would reset every setting at the next start.
constexpr uint64_t kMaxFileBytes = FileLimit::Settings;

// The writer's output, kept up to a bound: what comes past it is counted, not kept, so that a
// document that would be written far larger than the bound does not take that room first.
class BoundedText {
public:
    typedef char Ch;

    explicit BoundedText(uint64_t bound) : m_bound(bound) {}

    void Put(char c) {
        if (m_text.size() < m_bound)
            m_text.push_back(c);
        else
            m_over = true;
    }
    void Flush() {}

    bool over() const { return m_over; }
    std::string take() { return std::move(m_text); }

private:
    uint64_t m_bound;
    std::string m_text;
    bool m_over = false;
};

template <class Writer>
void WriteRoot(const rapidjson::Document& doc, Writer& writer) {
    if (doc.IsObject())
        doc.Accept(writer);
    else
        rapidjson::Value(rapidjson::kObjectType).Accept(writer);
}

// The document, pretty-printed with 4-space indents or without any blank; nothing when the text
// would pass the bound.
std::optional<std::string> DocumentText(const rapidjson::Document& doc, uint64_t bound,
                                        bool indented) {
    BoundedText text(bound);
    if (indented) {
        rapidjson::PrettyWriter<BoundedText> writer(text);
        writer.SetIndent(' ', 4);
        WriteRoot(doc, writer);
    } else {
        rapidjson::Writer<BoundedText> writer(text);
        WriteRoot(doc, writer);
    }
    if (text.over())
        return std::nullopt;
    return text.take();
}

} // namespace

struct Json::impl {
    rapidjson::Document doc;

    // A name as a value with its length: a bare string reference would be
    // looked up by strlen and miss names holding a NUL.
    static rapidjson::Value ref(const std::string& s) {
        return rapidjson::Value(rapidjson::StringRef(s.data(), s.size()));
    }

    // The object a section's keys live in, or null when it is missing or not an object.
    const rapidjson::Value* section(const std::string& name) const {
        if (!doc.IsObject())
            return nullptr;
        if (name.empty())
            return &doc;
        auto it = doc.FindMember(ref(name));
        if (it == doc.MemberEnd() || !it->value.IsObject())
            return nullptr;
        return &it->value;
    }

    const rapidjson::Value* find(const std::string& sectionName, const std::string& key) const {
        const rapidjson::Value* obj = section(sectionName);
        if (!obj)
            return nullptr;
        auto it = obj->FindMember(ref(key));
        return it == obj->MemberEnd() ? nullptr : &it->value;
    }

    // The member's value, or null. (The const iterators of RapidJSON compare
    // cleanly under C++20; the mutable ones do not.)
    rapidjson::Value* member(rapidjson::Value& obj, const std::string& key) const {
        const rapidjson::Value& cobj = obj;
        auto it = cobj.FindMember(ref(key));
        return it == cobj.MemberEnd() ? nullptr : const_cast<rapidjson::Value*>(&it->value);
    }

    // Sets key in obj: overwrites an existing value in place, else appends.
    void set(rapidjson::Value& obj, const std::string& key, rapidjson::Value&& value) {
        if (rapidjson::Value* existing = member(obj, key)) {
            *existing = std::move(value);
            return;
        }
        rapidjson::Value name(key.data(), static_cast<rapidjson::SizeType>(key.size()),
                              doc.GetAllocator());
        obj.AddMember(name, value, doc.GetAllocator());
    }

    void write_node(const std::string& sectionName, const std::string& key,
                    rapidjson::Value&& value) {
        if (!doc.IsObject())
            doc.SetObject();
        if (sectionName.empty()) {
            set(doc, key, std::move(value));
            return;
        }
        rapidjson::Value* existing = member(doc, sectionName);
        if (existing && existing->IsObject()) {
            set(*existing, key, std::move(value));
            return;
        }
        rapidjson::Value obj(rapidjson::kObjectType);
        set(obj, key, std::move(value));
        set(doc, sectionName, std::move(obj));
    }
};

Json::Json() : m_impl(std::make_unique<impl>()) {}

Json::~Json() = default;

bool Json::loadString(const std::string& text) {
    rapidjson::Document parsed;
    if (!ParseJsonExactly(text, parsed) || !parsed.IsObject())
        return false;
    m_impl->doc.Swap(parsed);
    return true;
}

bool Json::readFile(const std::string& path) {
    const std::optional<std::string> text = qv::read_file(path, kMaxFileBytes);
    const bool ok = text && loadString(*text);
    if (!m_impl->doc.IsObject())
        m_impl->doc.SetObject();
    return ok;
}

std::string Json::toString() const {
    return DocumentText(m_impl->doc, std::numeric_limits<uint64_t>::max(), true)
        .value_or(std::string());
}

bool Json::writeFile(const std::string& path) const {
    std::optional<std::string> text = DocumentText(m_impl->doc, kMaxFileBytes, true);
    // Settings a start read (a file made by hand, without blanks) may take more room indented
    // than a start reads; unindented they read back the same, so later changes are not lost.
    if (!text) {
        text = DocumentText(m_impl->doc, kMaxFileBytes, false);
        if (text)
            VDebug() << "Settings file " << path << " saved without indents: indented, it would "
                     << "take more than the " << kMaxFileBytes << " bytes a start reads";
    }
    if (!text) {
        VDebug() << "Settings file " << path << " not saved: written out, the settings would take "
                 << "more than the " << kMaxFileBytes
                 << " bytes a start reads; the file stays as it was";
        return false;
    }
    return WriteFileAtomically(path, *text);
}

int Json::readInt(const std::string& section, const std::string& key, int def) const {
    const rapidjson::Value* v = m_impl->find(section, key);
    return v && v->IsInt() ? v->GetInt() : def;
}

double Json::readDouble(const std::string& section, const std::string& key, double def) const {
    const rapidjson::Value* v = m_impl->find(section, key);
    return v && v->IsDouble() ? v->GetDouble() : def;
}

std::string Json::readString(const std::string& section, const std::string& key,
                             const std::string& def) const {
    const rapidjson::Value* v = m_impl->find(section, key);
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : def;
}

void Json::writeInt(const std::string& section, const std::string& key, int value) {
    m_impl->write_node(section, key, rapidjson::Value(value));
}

void Json::writeDouble(const std::string& section, const std::string& key, double value) {
    if (!std::isfinite(value)) {
        VDebug() << "Settings: " << section << "/" << key << " not stored: not a finite number";
        return;
    }
    m_impl->write_node(section, key, rapidjson::Value(value));
}

void Json::writeString(const std::string& section, const std::string& key,
                       const std::string& value) {
    rapidjson::Value v(value.data(), static_cast<rapidjson::SizeType>(value.size()),
                       m_impl->doc.GetAllocator());
    m_impl->write_node(section, key, std::move(v));
}

std::optional<std::string> Json::findString(const std::string& key) const {
    const rapidjson::Value* v = m_impl->find("", key);
    if (!v || !v->IsString())
        return std::nullopt;
    return std::string(v->GetString(), v->GetStringLength());
}

bool Json::readArrayItem(const std::string& key, int index, Json& item) const {
    const rapidjson::Value* list = m_impl->find("", key);
    if (list == nullptr || !list->IsArray() || index < 0 ||
        static_cast<rapidjson::SizeType>(index) >= list->Size())
        return false;
    const rapidjson::Value& entry = (*list)[static_cast<rapidjson::SizeType>(index)];
    if (!entry.IsObject())
        return false;
    item.m_impl->doc.CopyFrom(entry, item.m_impl->doc.GetAllocator());
    return true;
}
