#include "midi/services/ParamSearch.h"

#include <utility>

namespace {

ParamSearchHandlers g_handlers;

// A copy of the handler runs, so that the dialog may install others while it is shown.
template <class Request>
void Show(const std::function<void(const Request&, WindowId__*)>& installed, const Request& request,
          WindowId__* parent) {
    if (auto show = installed)
        show(request, parent);
}

} // namespace

ParamSearchHandlers SetParamSearchHandlers(ParamSearchHandlers handlers) {
    return std::exchange(g_handlers, std::move(handlers));
}

void ShowValueSearch(const ValueSearchRequest& request, WindowId__* parent) {
    Show(g_handlers.value, request, parent);
}

void ShowPatchSearch(const PatchSearchRequest& request, WindowId__* parent) {
    Show(g_handlers.patch, request, parent);
}

void ShowFileSearch(const FileSearchRequest& request, WindowId__* parent) {
    Show(g_handlers.file, request, parent);
}
