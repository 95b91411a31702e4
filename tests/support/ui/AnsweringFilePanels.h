#pragma once

#include "ui/app/AppOperations.h"
#include "ui/dialogs/SystemDialogRun.h"
#include "ui/platform/FilePanels.h"
#include "ui/services/CurrentFilePanels.h"

#include <string>
#include <vector>

namespace kvtest {

// Open and save panels in front of the platform's while the object lives: each request is kept
// and answered with the test's path, or the test's paths for a panel that opens several (empty:
// cancelled). The folder panel is never opened here. With holdOpen set, a panel stays open as
// the system's chooser does, on the dialog stack over the request's parent in a loop of its
// own, until the test calls close(); the answer is read then.
class AnsweringFilePanels : public ui::FilePanels {
public:
    AnsweringFilePanels() : m_previous(ui::SetFilePanels(this)) {}
    ~AnsweringFilePanels() override { ui::SetFilePanels(m_previous); }
    AnsweringFilePanels(const AnsweringFilePanels&) = delete;
    AnsweringFilePanels& operator=(const AnsweringFilePanels&) = delete;

    std::string openFile(const ui::FilePanelRequest& request) override {
        run(request);
        return answer;
    }
    std::vector<std::string> openFiles(const ui::FilePanelRequest& request) override {
        run(request);
        return answers;
    }
    std::string saveFile(const ui::FilePanelRequest& request) override {
        run(request);
        return saveAnswer;
    }
    std::string chooseFolder(const ui::FilePanelRequest&) override { return {}; }

    bool isOpen() const { return m_open; }
    void close() { m_open = false; }

    std::string answer;
    std::vector<std::string> answers;
    std::string saveAnswer;
    std::vector<ui::FilePanelRequest> requests;
    bool holdOpen = false;

private:
    void run(const ui::FilePanelRequest& request) {
        requests.push_back(request);
        if (!holdOpen)
            return;
        // Stands for the system's chooser window, which is none of the program's windows.
        const ui::SystemDialogRun chooser(reinterpret_cast<WindowId__*>(this), request.parent);
        m_open = true;
        AppRunModal([this] { return m_open; });
    }

    ui::FilePanels* m_previous;
    bool m_open = false;
};

} // namespace kvtest
