#include "ui/app/Application.h"

#include "ui/app/AppDialogs.h"
#include "ui/app/AppOperations.h"
#include "ui/app/UpdateCheck.h"

void Application::about() {
    RunAboutBox();
}

void Application::requestVersion() {
    const std::string host = readProfileString(UpdateSection, UpdateHostKey, "");
    if (!host.empty())
        m_versionRequest.asyncRequest(host, VersionRequestPath(m_productCode));
}

void Application::onVersionReply(const std::string& reply) {
    // It comes whenever the server answers, long after the about box: a report of the
    // program's own.
    if (!AppTakesOwnReports())
        return;
    if (const std::optional<std::string> notice = UpdateNotice(reply, version()))
        ShowInfoBox(*notice, "", nullptr);
}
