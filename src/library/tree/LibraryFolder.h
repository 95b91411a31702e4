#pragma once

#include "library/tree/Library.h"

#include <string_view>

// A node of the library tree that holds other libraries: its operations forward to its
// children in order.
class LibraryFolder : public Library {
public:
    using Library::Library;

    int itemCount() const override { return static_cast<int>(children().size()); }
    // From the first child only: 2 for a bank group, 3 for a type group, 4 otherwise (and
    // without children).
    int type() const override;
    void clear() override;
    int totalPatchesCount() const override;
    int nonEmptyPatchesCount() const override;
    void removeEmptyPatches() override;
    // Each child in order; stops at the first that answers false.
    bool fromArchive(Archive& archive, const std::string& model) override;
    void toArchive(Archive& archive) const override;
    void calcDuplicates(Duplicates<PatchDumpItem>& items) override;

    // Appends one bank group per bank of the device's bank set of that name, each made by the
    // device (the plain group when it makes none) with one empty slot per program name.
    void addBankSet(std::string_view bankSet);
};
