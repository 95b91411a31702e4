#pragma once

#include "editor/controls/ctrls/ItemType.h"
#include "support/controls/ControlRig.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AbstractPanel;
class IMidiCtrl;
class XmlElement;
struct ParamInfo;
namespace ui {
class Window;
} // namespace ui

namespace kvtest {

// One definitions text and the file name the failures give.
struct DefinitionsText {
    std::string file;
    std::string text;
};

// Holds panel definitions to the KV piano's memory map. The texts a program loads together
// become the rig's device definitions; each named section of a file is then built by the real
// loader (a tabbed section on a tabbed panel, so every row's index is taken) and every control
// is checked against the map: its address starts a parameter of the same size and grouping,
// its range and default are the parameter's, and every table, bank set and category section it
// names has entries. The text itself is checked for what the loader would pass over in silence:
// address templates that are not bare hex, and attributes no KV panel may carry.
// Each failure names the file, the section and the item's title.
class DefinitionLint {
public:
    explicit DefinitionLint(ControlRig& rig) : m_rig(rig) {}

    // The device's definitions become exactly these texts (a program's set); false and a
    // failure for a text the reader calls malformed.
    bool use(const std::vector<DefinitionsText>& texts);
    // Checks every named section of the text, which must be one of those in use.
    void lint(const DefinitionsText& text);

    const std::vector<std::string>& failures() const { return m_failures; }
    // The start addresses of the map's parameters some control reached.
    const std::set<uint32_t>& reached() const { return m_reached; }
    // The kinds of the controls the loader built.
    const std::set<ItemType>& builtKinds() const { return m_builtKinds; }

    // The named sections of a definitions text, in order.
    static std::vector<const XmlElement*> NamedSections(const XmlElement& root);
    // The item kind a definitions tag builds (-1 for layout elements).
    static int KindOfTag(const std::string& tag);
    // The named section built by the real loader as the programs build it: a tabbed section
    // (one row per index) on a tabbed panel, any other on a vertical panel. Null when the
    // loader finds no such section.
    static std::unique_ptr<AbstractPanel> LoadSection(ui::Window& window,
                                                      const XmlElement& section);
    // Every control of the panel, of every row of a tabbed panel.
    static std::vector<IMidiCtrl*> Controls(const AbstractPanel& panel);

private:
    struct Where {
        std::string file;
        std::string section;
        std::string title;
    };

    void fail(const Where& where, const std::string& what);
    void checkText(const Where& where, const XmlElement& element);
    void checkControl(const Where& where, const IMidiCtrl& ctrl);
    // The parameter at the address; with values set, its range and default are checked too.
    void checkParam(const Where& where, const ParamInfo& param, bool values);
    void checkAddress(const Where& where, uint32_t address, int size, bool nibbles);

    ControlRig& m_rig;
    std::vector<std::string> m_failures;
    std::set<uint32_t> m_reached;
    std::set<ItemType> m_builtKinds;
};

} // namespace kvtest
