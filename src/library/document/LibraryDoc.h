#pragma once

#include "core/values/Document.h"
#include "library/document/Dependencies.h"
#include "library/tree/Library.h"

#include <memory>
#include <string>
#include <vector>

class PatchGroup;

// The document of a librarian window: one library tree (owned) with its dependency maps, read
// from and written to a library file. The file is a little-endian archive: the device's model
// string, then one section per patch group of the tree in depth-first order (a bank section:
// bank, count, records; a type section: name, count, records). Each group scans the whole file
// for its own section; the first section of a key wins, sections the tree has no group for and
// records past a bank group's slots are passed over.
//
// A file without a model, or one the device refuses, fails with "Illegal file" and leaves the
// document cleared; so does a file larger than FileLimit::Library, unread. A damaged file (a
// count or size that is negative, or a file cut short) keeps in each group the records read
// before the damage: a warning says so with the number of records read, and the document is
// marked recovered (m_recovered), so that it is not saved over the damaged file. A file of
// another model gets the conversion warning; records that cannot be converted are left out and
// reported in a second warning. Loading may run on the window's loader thread, which never
// waits on the main thread: the warnings are collected in m_warnings for the window to show
// when the load has ended, and the abort flag is read before each group, so an aborted load
// fails at the next group.
//
// Storing refuses a tree whose file could not be read back whole (a group key that ends the
// sections) with the reason in m_error. Saving also refuses a file of more bytes than a load
// takes (FileLimit::Library), and the file is not touched; the undo snapshots, which are the
// program's own copies, take a library of any size.
class LibraryDoc : public Document {
public:
    // Shows one warning at once through the document warning box; main thread only.
    static void showWarning(const std::string& message, const std::string& title);

    // Takes the tree; the dependency maps start empty.
    explicit LibraryDoc(std::unique_ptr<Library> library);
    ~LibraryDoc() override;

    Library* library() const { return m_library.get(); }
    Dependencies& dependencies() { return m_dependencies; }
    const Dependencies& dependencies() const { return m_dependencies; }
    // The records of the last load that were left out because they could not be converted.
    int untranslatedCount() const { return m_untranslated; }

    // Copies the patches at the source rows of the source group into this document: into the
    // target group (null: the first group of the source's dump type), at the target rows, or,
    // without target rows, into the first empty slots of that dump type. A bank group's slots
    // are overwritten and the patches the copies use come along (copyBankPatches); a type group
    // gets the copies inserted. Slots running out show a warning and keep what was copied.
    // Answers the target group, or null when nothing could be copied (no source, no group of
    // that dump type, or dump types the root does not accept together). `made`, when given,
    // receives the patches that took the copied rows, in order.
    PatchGroup* copyPatches(LibraryDoc* source, PatchGroup* sourceGroup,
                            const std::vector<int>& sourceRows, PatchGroup* target,
                            const std::vector<int>& targetRows,
                            std::vector<PatchDump*>* made = nullptr);

    // The tree keeps its shape: folders clear their children, type groups drop their patches,
    // bank groups empty their slots.
    void clearDocument() override;
    bool loadDocument(Archive& archive) override;
    // False when the archive could not take the bytes, or with m_error when the tree cannot be
    // stored so that it reads back.
    bool storeDocument(Archive& archive) override;
    uint64_t maxFileSize() const override { return FileLimit::Library; }
    // A file past maxFileSize(), which a load would refuse unread.
    std::string savedSizeError(uint64_t size) const override;

private:
    bool readFile(Archive& archive);
    // After the groups have read: when one of them ran into damage, warns with the number of
    // records read and marks the document recovered.
    void noteDamage();
    // Why the tree cannot be stored so that it reads back; empty when it can.
    std::string storeError() const;

    std::unique_ptr<Library> m_library;
    Dependencies m_dependencies;
    int m_untranslated = 0;
};
