#include "library/views/VoicesListView.h"

// PLACEHOLDER until the properties dialog is merged: shows nothing and changes nothing. The
// dialog runs here as
//     PropertiesDlg dlg(patches, m_library);
//     return dlg.doModal() == 1;
bool VoicesListView::runProperties(const std::vector<PatchDump*>&) {
    return false;
}
