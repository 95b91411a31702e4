/*
 * Registers one handler for each kind of search request; the dialog lives on the handler's stack
 * for one modal run.
 */
#include "library/dialogs/ParamSearchHooks.h"

#include "library/dialogs/ParamSearchDlg.h"
#include "midi/services/ParamSearch.h"

namespace {

template <class Request>
void RunSearch(const Request& request, WindowId__* parent) {
    ParamSearchDlg dlg(request, parent);
    // The result is not needed: the request's callbacks carry the choice back.
    dlg.doModal();
}

} // namespace

void InstallParamSearch() {
    SetParamSearchHandlers({RunSearch<ValueSearchRequest>, RunSearch<PatchSearchRequest>,
                            RunSearch<FileSearchRequest>});
}
