#pragma once

#include "ui/platform/FilePanels.h"
#include "ui/services/CurrentFilePanels.h"

#include <string>
#include <vector>

namespace kvtest {

// Open panels in front of the platform's while the object lives: each request is kept and
// answered with the test's path, or the test's paths for a panel that opens several (empty:
// cancelled). The other panels are never opened here.
class AnsweringFilePanels : public ui::FilePanels {
public:
    AnsweringFilePanels() : m_previous(ui::SetFilePanels(this)) {}
    ~AnsweringFilePanels() override { ui::SetFilePanels(m_previous); }
    AnsweringFilePanels(const AnsweringFilePanels&) = delete;
    AnsweringFilePanels& operator=(const AnsweringFilePanels&) = delete;

    std::string openFile(const ui::FilePanelRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::vector<std::string> openFiles(const ui::FilePanelRequest& request) override {
        requests.push_back(request);
        return answers;
    }
    std::string saveFile(const ui::FilePanelRequest&) override { return {}; }
    std::string chooseFolder(const ui::FilePanelRequest&) override { return {}; }

    std::string answer;
    std::vector<std::string> answers;
    std::vector<ui::FilePanelRequest> requests;

private:
    ui::FilePanels* m_previous;
};

} // namespace kvtest
