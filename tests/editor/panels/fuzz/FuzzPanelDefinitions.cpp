// Parses arbitrary text as the panel definitions and loads every section it names into a
// vertical and a horizontal panel, a tabbed panel and a panel dialog on the fake platform:
// nothing may crash, leak or run away.
#include "core/app/VDebug.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/panel/Panel.h"
#include "editor/panels/tabs/TabPanel.h"
#include "support/controls/ControlRig.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Enough sections to reach the interesting ones without loading the same tree many times.
constexpr size_t kMaxSections = 8;

void SectionNames(const XmlElement& element, std::vector<std::string>& names) {
    if (names.size() >= kMaxSections)
        return;
    if (element.m_tag == "section")
        names.push_back(element.attribute("name"));
    for (const auto& child : element.m_children)
        SectionNames(*child, names);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The caps of the loader write a debug line; keep the log quiet so the fuzzer runs at speed.
    static const bool quiet = (qv::SetDebugLogSink([](std::string_view) {}), true);
    (void)quiet;
    static auto* rig = new kvtest::ControlRig();

    XmlDocument& xml = rig->device().xml();
    xml.m_root.reset();
    xml.addString(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> names;
    if (xml.m_root)
        SectionNames(*xml.m_root, names);
    for (const std::string& name : names) {
        for (ui::Direction direction : {ui::Vertical, ui::Horizontal}) {
            Panel panel(rig->window, direction);
            panel.loadSection(name, Iter(), "DA88,solo");
            Panel header(rig->window, ui::Horizontal);
            header.loadAsHeader(panel);
        }
        TabPanel tabbed(rig->window);
        tabbed.loadSection(name, Iter(), "DA88,solo");
        tabbed.onLoad();
        LaunchInfo launch;
        launch.section = name;
        launch.offline = true;
        const PanelDlg dialog(rig->window.windowId(), launch);
    }
    return 0;
}
