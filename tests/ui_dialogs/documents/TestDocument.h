#pragma once

#include "core/values/Archive.h"
#include "core/values/Document.h"
#include "support/LoadGate.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kvtest {

// A document holding one text. Its file is the text as an archive string; a file whose text
// is "broken" fails to load, and one whose text starts with "damaged" loads as recovered from a
// damaged file. Loads pass the gate when one is set.
class TestDocument : public Document {
public:
    void clearDocument() override { text.clear(); }
    void newDocument(int kind) override { text = "new " + std::to_string(kind); }
    bool loadDocument(Archive& ar) override {
        if (gate)
            gate->enter(*this);
        if (m_abort)
            return false;
        if (failLoads > 0) {
            --failLoads;
            return false;
        }
        std::string read;
        ar >> read;
        if (read == "broken") {
            m_error = "The file is damaged";
            return false;
        }
        text = read;
        m_recovered = read.starts_with("damaged");
        return true;
    }
    bool storeDocument(Archive& ar) override {
        if (failStores)
            return false;
        ar << text;
        return true;
    }
    int64_t estimatedSize() override { return size; }

    std::string text;
    std::shared_ptr<LoadGate> gate;
    int failLoads = 0;
    bool failStores = false;
    int64_t size = 0;
};

// Writes a document file holding the text.
inline void WriteDocFile(const std::string& path, const std::string& text) {
    TestDocument document;
    document.text = text;
    document.toFile(path);
}

// The text of a document file; "?" when it cannot be read.
inline std::string ReadDocFile(const std::string& path) {
    TestDocument document;
    return document.fromFile(path) ? document.text : std::string("?");
}

} // namespace kvtest
