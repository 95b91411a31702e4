/*
 * Checks that the preferences dialog reads the start option from the application's delegate when
 * it is built and writes it back only when it ends with OK. The fixture installs a delegate that
 * keeps the option in plain fields, which the tests set before building a dialog and read after it
 * has ended. Modal runs are driven by work queued before the dialog's loop starts.
 */
#include "apps/librarian/PreferencesDlg.h"

#include "apps/librarian/StartOption.h"
#include "support/ui/UiTestApp.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui_dialogs/values/ValueCombo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace kvtest {
namespace {

// Stands in for the librarian's delegate: it only keeps the start option.
class OptionDelegate : public ApplicationDelegate, public StartOptionHolder {
public:
    ui::Window* createWindow() override { return nullptr; }
    int startOption() const override { return option; }
    void setStartOption(int value) override {
        option = value;
        // Counted because storing an equal value would not show in the option itself.
        ++stores;
    }

    int option = 1;
    int stores = 0;
};

class PreferencesDlgTest : public testing::Test {
protected:
    PreferencesDlgTest() {
        // The application takes ownership, so a plain pointer is kept for the tests. This must
        // come before a dialog is built, as its constructor throws without a holder of the option.
        auto owned = std::make_unique<OptionDelegate>();
        delegate = owned.get();
        testApp.app().setDelegate(std::move(owned));
    }

    // Runs the dialog modally; the work runs inside its loop and must end it.
    int run(PreferencesDlg& dlg, const std::function<void(PreferencesDlg&)>& work) {
        // Posted first because doModal returns only once the dialog has ended; work that never
        // ends it would hang the test.
        testApp.app().post([&dlg, work] { work(dlg); });
        return dlg.doModal();
    }
    static void press(PreferencesDlg& dlg, ui::ModalResult which) {
        dlg.getButton(which)->clickSignal();
    }

    UiTestApp testApp;
    OptionDelegate* delegate = nullptr;
};

TEST_F(PreferencesDlgTest, OpensOnTheDelegatesStartOption) {
    PreferencesDlg dlg(nullptr);
    EXPECT_EQ(dlg.windowTitle(), "Preferences");
    EXPECT_EQ(dlg.startOptionCombo->items(),
              (std::vector<std::string>{"Open last loaded file", "Create new Live Set Library",
                                        "Create new Sound Library"}));
    EXPECT_EQ(dlg.startOptionCombo->value(), 1);
    EXPECT_EQ(dlg.startOptionCombo->itemText(dlg.startOptionCombo->value()),
              "Create new Live Set Library");
    const ui::GroupWidget* group = nullptr;
    for (const ui::Widget* widget : dlg.widgets())
        if (const auto* g = dynamic_cast<const ui::GroupWidget*>(widget))
            group = g;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->caption, "Startup Options");
}

TEST_F(PreferencesDlgTest, OkStoresTheChoiceAndOtherEndingsKeepTheOption) {
    const struct {
        ui::ModalResult ending;
        int expected;
    } cases[] = {{ui::ModalOk, 2}, {ui::ModalCancel, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        // Reset for each case, since the OK case leaves 2 behind.
        delegate->option = 1;
        PreferencesDlg dlg(nullptr);
        EXPECT_EQ(run(dlg,
                      [&c](PreferencesDlg& d) {
                          d.startOptionCombo->setValue(2, "");
                          press(d, c.ending);
                      }),
                  int(c.ending));
        EXPECT_EQ(delegate->option, c.expected);
    }
}

TEST_F(PreferencesDlgTest, AnOptionOutOfRangeShowsNoItemAndOkStoresItBack) {
    // The items are 0 to 2, so 7 selects none and the combo reports -1. OK must then store 7, not
    // -1, and the count of one store shows that it did write.
    delegate->option = 7;
    PreferencesDlg dlg(nullptr);
    EXPECT_EQ(dlg.startOptionCombo->value(), -1);
    EXPECT_EQ(dlg.startOptionCombo->text(), "");
    EXPECT_EQ(run(dlg, [](PreferencesDlg& d) { press(d, ui::ModalOk); }), 1);
    EXPECT_EQ(delegate->option, 7);
    EXPECT_EQ(delegate->stores, 1);
}

// Does without the fixture, whose constructor would install a delegate that holds the option.
TEST(PreferencesDlgWithoutHolder, IsRefusedWhenTheDelegateKeepsNoStartOption) {
    UiTestApp testApp;
    EXPECT_THROW(PreferencesDlg dlg(nullptr), std::logic_error);
}

} // namespace
} // namespace kvtest
