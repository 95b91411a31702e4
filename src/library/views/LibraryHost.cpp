/*
 * Derives the root library from the document, and tests by guarded flag and stamp whether a host
 * still shows it.
 */
#include "library/views/LibraryHost.h"

#include "library/document/LibraryDoc.h"

#include <cstdint>
#include <memory>

Library* LibraryHost::library() const {
    const LibraryDoc* doc = libraryDoc();
    return doc ? doc->library() : nullptr;
}

std::function<bool()> ShowsSameDocument(const LibraryHost& host) {
    auto alive = std::make_shared<bool>(false);
    auto check = host.guard([alive] { *alive = true; });
    const uint64_t shown = host.documentStamp();
    return [alive, check, &host, shown] {
        *alive = false;
        check();
        // The flag, set by the guarded call, goes first: a destroyed host must not be
        // dereferenced.
        return *alive && host.documentStamp() == shown;
    };
}
