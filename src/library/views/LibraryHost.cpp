#include "library/views/LibraryHost.h"

#include "library/document/LibraryDoc.h"

Library* LibraryHost::library() const {
    const LibraryDoc* doc = libraryDoc();
    return doc ? doc->library() : nullptr;
}
