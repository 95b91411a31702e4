/*
 * Builds the small documents that the editing tests work on and gives them short ways to fill and
 * read slots. SetUp installs a message format and a warning recorder that live outside the
 * fixture, and TearDown takes them out again. A test makes a document with BankDoc or TypeDoc,
 * reaches its groups through the matching accessors, fills rows with Put and compares them through
 * RowNames or At.
 */
#pragma once

#include "../FakeLibraryDevice.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/LibraryFolder.h"
#include "library/tree/TypePatchGroup.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kvtest {

// Documents of the fake device whose patches name the user patches their two parts play:
// a bank document of bank A (0x0100) and bank B (0x0200) with as many slots as asked, and a
// type-group document "Patches". Warnings are recorded instead of shown.
class EditFixture : public testing::Test {
protected:
    void SetUp() override {
        SetSysexFormat(&m_format);
        LibraryDoc::setWarningBox([this](const std::string& message, const std::string&) {
            m_warnings.push_back(message);
        });
    }
    // Both settings refer to this fixture or its members, so they must be cleared before it is
    // destroyed.
    void TearDown() override {
        LibraryDoc::setWarningBox(nullptr);
        SetSysexFormat(nullptr);
    }

    // The order of the children is fixed here, bank A first, and A() and B() rely on it. A null
    // dump makes an empty slot, so that Put has a patch to copy into.
    std::unique_ptr<LibraryDoc> BankDoc(int slotsA = 10, int slotsB = 4) {
        auto root = std::make_unique<LibraryFolder>(&m_device, "Banks");
        for (auto [bank, slots] : {std::pair<uint16_t, int>{0x0100, slotsA}, {0x0200, slotsB}}) {
            auto group = std::make_unique<BankPatchGroup>(&m_device, bank);
            group->setName(bank == 0x0100 ? "Bank A" : "Bank B");
            for (int i = 0; i < slots; ++i)
                group->addPatchDump(nullptr);
            root->addChild(std::move(group));
        }
        return std::make_unique<LibraryDoc>(std::move(root));
    }
    std::unique_ptr<LibraryDoc> TypeDoc(const std::vector<std::string>& names = {}) {
        auto doc =
            std::make_unique<LibraryDoc>(std::make_unique<TypePatchGroup>(&m_device, "Patches", 7));
        for (const std::string& name : names)
            Types(*doc).addPatchDump(MakePatch(m_device, name));
        return doc;
    }

    static BankPatchGroup& A(LibraryDoc& doc) {
        return static_cast<BankPatchGroup&>(*doc.library()->children()[0]);
    }
    static BankPatchGroup& B(LibraryDoc& doc) {
        return static_cast<BankPatchGroup&>(*doc.library()->children()[1]);
    }
    // Here the root itself is the group, so the unchecked cast fits a document of TypeDoc and not
    // one of BankDoc.
    static TypePatchGroup& Types(LibraryDoc& doc) {
        return static_cast<TypePatchGroup&>(*doc.library());
    }

    // Overwrites the patch already in the row, so the row must exist. The default part value names
    // no slot of either bank.
    void Put(PatchGroup& group, int row, const std::string& name, Patch part0 = 0x7F7F7F,
             Patch part1 = 0x7F7F7F) {
        group.patchDumpAt(row)->copyPatchDump(*MakePatch(m_device, name, part0, part1));
    }
    static const FakePatch& At(const PatchGroup& group, int row) {
        return static_cast<const FakePatch&>(*group.patchDumpAt(row));
    }
    // The name of every row; "-" for an empty patch.
    static std::vector<std::string> RowNames(const PatchGroup& group) {
        std::vector<std::string> names;
        for (int row = 0; row < group.itemCount(); ++row) {
            const PatchDump* patch = group.patchDumpAt(row);
            names.push_back(patch->empty() ? "-" : patch->name());
        }
        return names;
    }

    TestApp m_app;
    LibraryTestFormat m_format;
    // Test documents and members of derived fixtures, such as a clipboard, hold patches made for
    // this device, and they are destroyed before it.
    FakeLibraryDevice m_device;
    std::vector<std::string> m_warnings;
};

} // namespace kvtest
