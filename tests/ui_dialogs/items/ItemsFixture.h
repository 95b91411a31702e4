#pragma once

#include "ui/dialogs/Dialog.h"
#include "ui_dialogs/lists/NComposite.h"
#include "ui_dialogs/messages/MessageBoxFixture.h"
#include "ui_dialogs/status/RichLabel.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvtest {

// The message boxes' main window on the fake platform, and the means to act on the picker that
// is up from work that runs inside its modal loop.
class ItemsFixture : public MessageBoxFixture {
protected:
    // The dialog on top of the dialog stack; null when none.
    ui::Dialog* dialog() {
        return dynamic_cast<ui::Dialog*>(ui::getWindow(testApp.app().activeDialogId()));
    }
    // The widgets of the dialog that is up with the type, in the order of making.
    template <class T>
    std::vector<T*> found() {
        std::vector<T*> out;
        if (ui::Dialog* dlg = dialog())
            for (ui::Widget* widget : dlg->widgets())
                if (auto* typed = dynamic_cast<T*>(widget))
                    out.push_back(typed);
        return out;
    }
    template <class T>
    T& first() {
        std::vector<T*> all = found<T>();
        if (all.empty())
            throw std::logic_error("no such widget on the dialog");
        return *all.front();
    }
    // The native view of the dialog's framed view of the type.
    template <class T>
    T& framed() {
        return *first<ui::NComposite<T>>().ctrl;
    }
    // Runs inside the picker's modal loop, then ends the picker with the result.
    void whenUp(std::function<void()> work, int result) {
        later([this, work = std::move(work), result] {
            work();
            dialog()->endDialog(result);
        });
    }
    // The user clicks the "All" link (the first made) or the "None" link, which report their
    // link names.
    void clickAll() { found<RichLabel>().at(0)->linkClicked("all"); }
    void clickNone() { found<RichLabel>().at(1)->linkClicked("none"); }
    int remembered(const std::string& name, int index, int def = -1) {
        return testApp.app().readProfileInt(name, std::to_string(index), def);
    }
};

} // namespace kvtest
