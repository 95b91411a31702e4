#include "library/dialogs/PropertiesDlg.h"
#include "library/tree/Library.h"
#include "library/views/LibraryView.h"
#include "library/views/VoicesListView.h"

#include <cstdint>

bool VoicesListView::runProperties(const std::vector<PatchDump*>& patches) {
    const Alive alive(*this);
    const uint64_t shown = m_window.documentStamp();
    // The patches are the document's: they are written only while the window shows it still.
    const auto unchanged = [this, alive, shown] {
        return alive && m_window.documentStamp() == shown;
    };
    PropertiesDlg dialog(patches, m_library);
    dialog.mayApply = unchanged;
    return dialog.doModal() == 1 && dialog.changedPatches() && unchanged();
}
