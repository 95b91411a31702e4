#include "library/dialogs/PropertiesDlg.h"
#include "library/tree/Library.h"
#include "library/views/VoicesListView.h"

bool VoicesListView::runProperties(const std::vector<PatchDump*>& patches) {
    PropertiesDlg dialog(patches, m_library);
    return dialog.doModal() == 1;
}
