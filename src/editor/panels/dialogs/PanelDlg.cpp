/*
 * Shows one section of the device's XML in a dialog, as a plain or a tabbed panel. initPanel looks
 * the section up, makes and sets up the panel, loads it through loadPanel and only then hands it
 * to the layout; changeSection reloads the same panel for another value. m_panel is a plain
 * pointer, null after a failed first load, so the later methods test it. m_alive is the mark by
 * which code that pumps events or waits in the queue finds out that the dialog has gone.
 */
#include "editor/panels/dialogs/PanelDlg.h"

#include "core/app/CoreApp.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
#include "editor/panels/panel/Panel.h"
#include "editor/panels/tabs/TabPanel.h"
#include "midi/device/MidiDevice.h"
#include "ui/app/Application.h"
#include "ui/input/Events.h"
#include "ui/input/InputState.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/themes/ColorSettings.h"
#include "ui_dialogs/geometry/WindowGeometry.h"

#include <memory>

namespace {

// Narrow dialogs are widened by half, up to this many UI units.
constexpr int kNarrowWidth = 200;
// Events are handled this long before a section change reloads the content.
constexpr int kSettleMs = 5;
constexpr int kKeyF5 = 0x01000034;

} // namespace

PanelDlg::PanelDlg(WindowId__* parent, const LaunchInfo& launch, uint32_t addressBase,
                   bool withCancel)
    : MidiDlg(parent) {
    initPanel(launch, addressBase, withCancel);
}

PanelDlg::~PanelDlg() {
    // Expires the weak copies first, before the members and bases are torn down.
    m_alive.reset();
}

void PanelDlg::initPanel(const LaunchInfo& launch, uint32_t addressBase, bool withCancel) {
    m_launch = launch;
    MidiDevice* dev = device();
    if (m_launch.section.empty() || dev == nullptr || !dev->xml().m_root)
        return;
    const XmlElement* section = dev->xml().m_root->findElement("section", "name", m_launch.section);
    if (section == nullptr)
        return;
    m_layout = new ui::VLayout(this);
    m_layout->setMargins(ui::Margins{9, 9, 9, 9});
    m_layout->setSpacing(4);
    setWindowLayout(m_layout);

    // Held here until the layout takes it: a panel that loads nothing goes again.
    std::unique_ptr<AbstractPanel> made;
    Panel* plain = nullptr;
    if (section->intAttribute("tab") != 0) {
        made = std::make_unique<TabPanel>(*this);
    } else {
        auto own = std::make_unique<Panel>(*this, ui::Vertical);
        plain = own.get();
        made = std::move(own);
    }
    m_panel = made.get();
    m_panel->setEditBuffer(m_launch.dump);
    m_panel->setOffline(m_launch.offline);
    if (m_launch.colwidth > 0)
        m_panel->setMetric("colwidth", m_launch.colwidth);
    if (section->intAttribute("ghost") != 0)
        m_panel->setGhost(true);
    if (plain != nullptr) {
        plain->adjustMargins(0, 1, 0, 1);
        // Added as unsigned so that a negative offset wraps to the right place: 0x1000 with -0x10
        // gives 0xFF0.
        if (addressBase != kNoAddress)
            plain->setAddressBase(int(addressBase + uint32_t(m_launch.address_offset)));
    }
    if (!loadPanel()) {
        // The panel dies with its unique_ptr on return, so this pointer must not outlive it.
        m_panel = nullptr;
        return;
    }
    m_layout->addExpanded(new ui::WidgetItem(made.release()), ui::Stretch(1));
    if (m_launch.modal) {
        m_layout->addSpacer(*this, 7);
        addButtons(m_layout,
                   withCancel ? ui::ModalResult(ui::ModalOk | ui::ModalCancel) : ui::ModalOk);
    }
    setClientSizeFixed([this] {
        // At scale 1 a width of 199 becomes 298, while one of 200 stays as it is.
        const int width = m_layout->defaultWidth();
        const int narrow = int(float(kNarrowWidth) * scaleUIX());
        return ui::Size{float(width < narrow ? int(float(width) * 1.5f) : width),
                        float(m_layout->defaultHeight())};
    });
    PersistWindowPos(*this, m_panel->identityKey());
    if (!m_launch.modal)
        showModeless();
    if (!m_launch.offline)
        m_panel->MidiReceive();
}

bool PanelDlg::loadPanel() {
    if (m_panel == nullptr)
        return false;
    if (auto* plain = dynamic_cast<Panel*>(m_panel)) {
        // A subsection needs all three names; with one of them empty the whole section is loaded
        // instead. Once there is a panel, only a failed subsection load makes this method return
        // false.
        if (!m_launch.section.empty() && !m_launch.subsection.empty() &&
            !m_launch.section_value.empty()) {
            if (!plain->loadSubsection(m_launch.section, "value", m_launch.section_value,
                                       m_launch.iter, m_launch.flag))
                return false;
        } else {
            plain->loadSection(m_launch.section, m_launch.iter, m_launch.flag);
        }
    } else {
        m_panel->loadSection(m_launch.section, m_launch.iter, m_launch.flag);
    }
    setWindowTitle(m_panel->panelTitle());
    m_panel->onLoad();
    invalidateWindow();
    return true;
}

void PanelDlg::changeSection(int value) {
    if (!isWindowVisible() || m_panel == nullptr || m_launch.section.empty() ||
        m_launch.subsection.empty())
        return;
    if (!m_launch.setSectionValue(value))
        return;
    // Taken before events are pumped: afterwards even m_alive may be gone with the dialog.
    const std::weak_ptr<char> alive = m_alive;
    Application::repeatProcessEvents(kSettleMs, false);
    // The pumped events may have closed and destroyed the dialog.
    if (alive.expired())
        return;
    invalidateWidgets();
    if (!loadPanel()) {
        closeWindow();
        return;
    }
    updateClientSize();
    if (m_launch.offline)
        return;
    // The request waits in the queue, so both the dialog and its panel are checked again when it
    // runs.
    if (CoreApp* app = CoreApp::instance())
        app->post([this, alive] {
            if (alive.lock() && m_panel != nullptr)
                m_panel->MidiReceive();
        });
}

bool PanelDlg::done(int /*result*/) {
    if (m_panel == nullptr)
        return true;
    // The hub hears of the closing while the panel still has its content; clear or leaveHub comes
    // after.
    if (MidiApp* hub = theMidiApp())
        hub->onPanelClose(m_panel);
    if (auto* plain = dynamic_cast<Panel*>(m_panel))
        plain->clear();
    else if (auto* tabbed = dynamic_cast<TabPanel*>(m_panel))
        tabbed->leaveHub();
    // The result is ignored and closing is never refused.
    return true;
}

void PanelDlg::draw(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& colors = colorSettings();
    colors.drawMetal(painter, rect);
    colors.drawWindowShadow(painter, rect);
}

void PanelDlg::onKeyDown(const KeyEvent& event) {
    // The panel's key handling may close and destroy the dialog, so each later step checks this
    // local copy before it touches members. Without it the base call at the end could run on a
    // dead object.
    const std::weak_ptr<char> alive = m_alive;
    if (ui::KeyboardState().none() && m_panel != nullptr)
        m_panel->onKey(event.key);
    if (alive.expired())
        return;
    if (event.key == kKeyF5 && !m_launch.offline && m_panel != nullptr)
        m_panel->MidiReceive();
    if (alive.expired())
        return;
    ui::Dialog::onKeyDown(event);
}

int PanelDlg::DoPanel(WindowId__* parent, const std::string& section, int colwidth, bool withCancel,
                      const std::string& icon) {
    LaunchInfo launch;
    launch.section = section;
    launch.colwidth = colwidth;
    launch.modal = true;
    // The dialog lives on the stack, so it is gone by the time the caller has the modal result.
    PanelDlg dialog(parent, launch, kNoAddress, withCancel);
    if (!icon.empty())
        dialog.setWindowIcon(icon);
    return dialog.doModal();
}

void PanelDlg::ShowModeless(std::unique_ptr<PanelDlg>& holder, WindowId__* parent,
                            const std::string& section, int colwidth) {
    if (holder && holder->isWindowVisible()) {
        holder->activateWindow();
        return;
    }
    LaunchInfo launch;
    launch.section = section;
    launch.colwidth = colwidth;
    // The new dialog is fully built before the assignment destroys a hidden old one, so for a
    // moment both exist.
    holder = std::make_unique<PanelDlg>(parent, launch);
}
