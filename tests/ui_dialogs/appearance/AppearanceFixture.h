#pragma once

#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/app/Application.h"
#include "ui_dialogs/appearance/AppearanceDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

// A main window that also notes when it is laid out again for a new UI unit.
class RescaleWindow : public TestWindow {
public:
    explicit RescaleWindow(const Journal& shared) : TestWindow("w", shared), journal(shared) {}
    void onRescale() override { journal->push_back("w rescale"); }

    Journal journal;
};

// A shown main window on the fake platform with the fake face at 12 points as the application
// font, and the means to act on the appearance dialog that is up.
class AppearanceFixture : public testing::Test {
protected:
    AppearanceFixture() {
        testApp.app().setFont(ui::Font("Fake Sans", 12, 400));
        testApp.services().screenList = {{{0, 0, 1920, 1200}, {0, 0, 1920, 1200}}};
        main.setWindowRect({100, 100, 800, 600});
        main.showWindow(true);
        journal().clear();
    }

    Application& app() { return testApp.app(); }
    std::vector<std::string>& journal() { return *main.journal; }
    // How often the journal holds the entry.
    long noted(const std::string& entry) {
        return std::count(journal().begin(), journal().end(), entry);
    }
    // The appearance dialog on top of the dialog stack; null when none.
    AppearanceDlg* running() {
        return dynamic_cast<AppearanceDlg*>(ui::getWindow(app().activeDialogId()));
    }
    // Runs the work from the queue: inside the loop of a modal dialog once one runs.
    void later(std::function<void()> work) { app().post(std::move(work)); }
    // Opens the dialog as the application menu does, with the work run inside its loop.
    void setupAppearance(std::function<void(AppearanceDlg&)> work) {
        InstallAppearanceDialog();
        later([this, work = std::move(work)] {
            AppearanceDlg* dlg = running();
            ASSERT_NE(dlg, nullptr);
            work(*dlg);
        });
        app().setupAppearance();
        EXPECT_EQ(running(), nullptr);
    }

    ScopedFakePainting painting;
    UiTestApp testApp;
    RescaleWindow main{NewJournal()};
};

} // namespace kvtest
