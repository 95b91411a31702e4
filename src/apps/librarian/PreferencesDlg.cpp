/*
 * Carries the start option between the application's delegate and a combo box. The constructor
 * finds the delegate, reads the stored option once and preselects its item; done() writes an
 * option back on OK. An item's index is the option's number, so the order of the texts must match
 * the cases in VorelLib::onStartup.
 */
#include "apps/librarian/PreferencesDlg.h"

#include "apps/librarian/StartOption.h"
#include "core/text/StringUtils.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui_dialogs/values/ValueCombo.h"

#include <stdexcept>

namespace {

// UI units.
constexpr int kMargin = 12;
constexpr int kSpacing = 12;
constexpr int kIndent = 28;
constexpr int kComboWidth = 260;

StartOptionHolder& Holder() {
    const Application* app = Application::instance();
    auto* holder = app != nullptr ? dynamic_cast<StartOptionHolder*>(app->delegate()) : nullptr;
    // A missing application, a missing delegate and one of another type all arrive here as null.
    if (holder == nullptr)
        throw std::logic_error(
            "the preferences dialog needs a delegate that keeps the start option");
    return *holder;
}

} // namespace

// m_opening is read through m_holder, so m_holder must stay declared before it.
PreferencesDlg::PreferencesDlg(IMidiDeviceClient* client)
    : ui::Dialog("Preferences"), MidiDeviceClient(client != nullptr ? client->device() : nullptr),
      m_holder(Holder()), m_opening(m_holder.startOption()) {
    startOptionCombo = new ValueCombo(*this, false);
    startOptionCombo->setItems(vx<char>::split(
        "Open last loaded file;Create new Live Set Library;Create new Sound Library", ';'));
    // A hand-edited settings file may hold any number: that shows no item.
    const bool known = m_opening >= 0 && m_opening < int(startOptionCombo->items().size());
    // With three items, 0 to 2 select one, while 7 or -4 gives -1.
    startOptionCombo->setValue(known ? m_opening : -1, "");
    auto* layout = new ui::VLayout(this);
    layout->setMargins({kMargin, kMargin, kMargin, kMargin});
    layout->setSpacing(kSpacing);
    setWindowLayout(layout);
    auto* group = new ui::GroupWidget("Startup Options", "", kIndent, *this);
    group->addRow(startOptionCombo, "When the application starts:", kComboWidth);
    layout->addFixed(group, ui::dynHeight(group));
    addButtons(layout, ui::ModalOk | ui::ModalCancel);
    setClientSizeFixed();
}

PreferencesDlg::~PreferencesDlg() = default;

// With 7 stored and nothing picked, 7 is written back; picking the second item writes 1.
bool PreferencesDlg::done(int result) {
    // Without a new choice an unknown option is stored back as it was rather than as -1.
    if (result == ui::ModalOk)
        m_holder.setStartOption(startOptionCombo->value() >= 0 ? startOptionCombo->value()
                                                               : m_opening);
    return true;
}
