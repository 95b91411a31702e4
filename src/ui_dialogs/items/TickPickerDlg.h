#pragma once

#include "ui/dialogs/Dialog.h"

#include <string>
#include <vector>

namespace ui {
class Widget;
}

// The frame shared by the multi-pickers: a label with "All" and "None" links above a view of
// tickable entries, OK and Cancel below. The entries' ticks are remembered under the caller's
// name by position; the dialog's size under "ItemSelect.<name>". Derived pickers give the
// entries and their ticks.
class TickPickerDlg : public ui::Dialog {
public:
    TickPickerDlg(const std::string& title, const std::string& icon, const std::string& name);
    ~TickPickerDlg() override;

    // On OK the ticked indexes become the selection; whatever the result, every entry's tick
    // is written. Always lets the dialog end.
    bool done(int result) override;
    // "all" ticks every entry; any other link unticks them all.
    void onLink(const std::string& link);

    // Lays out the label, the links and the view, sets the remembered size and runs modally;
    // returns the selection (empty unless the dialog ended with OK).
    std::vector<int> run(const std::string& label, ui::Widget* view);
    // The remembered tick of entry i, the default when none is stored.
    bool remembered(int i, bool tick) const;

protected:
    virtual int entries() const = 0;
    virtual bool ticked(int i) const = 0;
    virtual void tickAll(bool tick) = 0;

private:
    std::vector<int> m_selection;
    std::string m_name;
};
