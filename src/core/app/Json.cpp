#include "core/app/Json.h"

#include "core/app/JsonParse.h"
#include "core/app/VDebug.h"
#include "core/files/AtomicWrite.h"
#include "core/files/QvFile.h"

#include "core/app/RapidJson.h"

#include <cmath>
#include <optional>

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
    const std::optional<std::string> text = qv::read_file(path, FileLimit::Settings);
    const bool ok = text && loadString(*text);
    if (!m_impl->doc.IsObject())
        m_impl->doc.SetObject();
    return ok;
}

std::string Json::toString() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 4);
    if (m_impl->doc.IsObject())
        m_impl->doc.Accept(writer);
    else
        rapidjson::Value(rapidjson::kObjectType).Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool Json::writeFile(const std::string& path) const {
    return WriteFileAtomically(path, toString());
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
