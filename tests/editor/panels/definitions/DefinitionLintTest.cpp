// The shipped panel definitions against the KV piano's map, as the programs load them: the
// editor's set (system_KV.xml, Sound_KV.xml) and the librarian's (system_KV.xml,
// Controllers_KV.xml).
#include "DefinitionLint.h"

#include "core/app/Processes.h"
#include "core/files/ResourceFiles.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
#include "device_kv/KvSoundMap.h"
#include "editor/controls/file/MidiFileEdit.h"
#include "editor/panels/panel/AbstractPanel.h"
#include "support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kvtest {
namespace {

using testing::AllOf;
using testing::HasSubstr;

const char* const kSystem = "system_KV.xml";
const char* const kSound = "Sound_KV.xml";
const char* const kControllers = "Controllers_KV.xml";

// The file name travels with the text because the lint's failure messages quote it.
DefinitionsText Shipped(const std::string& name) {
    return {name, LoadResourceString(name)};
}

// Binary mode hands the reader the file's bytes unchanged. A file that cannot be opened gives an
// empty string and no error, so a wrong path shows up only in the caller's later checks.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The strict check: the program's own reader takes mis-nested tags without a word.
bool StrictlyWellFormed(const std::string& path) {
    // xmllint exits with 0 only when the whole file parses, and --noout keeps it from printing the
    // tree.
    return SpawnProgram({"xmllint", "--noout", path}, true) == 0;
}

// Gives each failure its own line in a test message; an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Searches depth first and tests the element itself before its children, so of two items with the
// same id the earlier one in the document wins. The pointer leads into the tree, which must
// outlive it.
const XmlElement* FindById(const XmlElement& element, const std::string& id) {
    if (element.attribute("id") == id)
        return &element;
    for (const auto& child : element.m_children)
        if (const XmlElement* found = FindById(*child, id))
            return found;
    return nullptr;
}

// Looks only among the sections DefinitionLint counts as named and takes the first match. The
// result points into the caller's tree, so the XmlDocument has to stay alive while it is used.
const XmlElement* FindSection(const XmlElement& root, const std::string& name) {
    for (const XmlElement* section : DefinitionLint::NamedSections(root))
        if (section->attribute("name") == name)
            return section;
    return nullptr;
}

// Tags a section may hold when every control must report through paramChanged.
bool ReportsThroughParamChanged(const std::string& tag) {
    // These tags only arrange other elements and have no value to report.
    static const std::set<std::string> layout = {"section", "tab", "repeat", "col"};
    static const std::set<std::string> reporting = {"edit",  "combo", "knob",
                                                    "range", "check", "eg"};
    // Labels are recognised by the kind the lint gives the tag, not by a tag name listed here. Any
    // tag outside both sets and that kind is refused, so a new control tag fails until it is added
    // on purpose.
    return layout.count(tag) > 0 || reporting.count(tag) > 0 ||
           DefinitionLint::KindOfTag(tag) == int(ItemType::Label);
}

class DefinitionsTest : public testing::Test {
protected:
    // Must stay above the lint, which is built from a reference to it: members are constructed in
    // this order and destroyed in reverse.
    ControlRig rig;
    DefinitionLint lint{rig};
};

TEST(DefinitionsText, EveryShippedTextIsWellFormed) {
    // The list comes from the resource folder itself, so a definition file added there is checked
    // without a change here.
    std::vector<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(KV_RESOURCE_SOURCES))
        if (entry.path().extension() == ".xml")
            shipped.push_back(entry.path().filename().string());
    // Guards against a wrong or empty folder, where the loop below would check nothing and still
    // pass.
    for (const char* name : {kSystem, kSound, kControllers})
        EXPECT_THAT(shipped, testing::Contains(std::string(name)));
    for (const std::string& name : shipped)
        EXPECT_TRUE(StrictlyWellFormed(std::string(KV_RESOURCE_SOURCES) + "/" + name)) << name;
}

TEST(DefinitionsText, TheStrictCheckRefusesMisnestedTags) {
    // The program's reader builds a tree from this; the strict check does not.
    ScratchFolder folder;
    const std::string path = folder / "misnested.xml";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // reader and xmllint open the file.
    std::ofstream(path) << "<root><section name=\"A\"><knob title=\"B\"></section></knob></root>";
    XmlDocument reader;
    reader.addString(ReadFile(path));
    // Shows that a tree from the program's reader proves nothing about the nesting, which is why
    // the shipped texts need the outside check.
    ASSERT_NE(reader.m_root, nullptr);
    EXPECT_FALSE(StrictlyWellFormed(path));
}

TEST_F(DefinitionsTest, TheLintNamesEachFaultOfTheFixture) {
    const std::string path = std::string(KV_DEFINITIONS_DATA) + "/lint_faults.xml";
    // Rules out bad nesting first, so that the failures below can only come from comparing the
    // definitions with the map.
    ASSERT_TRUE(StrictlyWellFormed(path));
    const DefinitionsText faults{"lint_faults.xml", ReadFile(path)};
    ASSERT_TRUE(lint.use({faults}));
    lint.lint(faults);
    // Exactly these two failures in either order: a missed fault and a surplus complaint both
    // break the test. Each must name the file, the section, the control and the offending address
    // or table.
    EXPECT_THAT(lint.failures(),
                testing::UnorderedElementsAre(
                    AllOf(HasSubstr("lint_faults.xml"), HasSubstr("\"Lint:Faults\""),
                          HasSubstr("\"Zone Choice\""), HasSubstr("0x460012")),
                    AllOf(HasSubstr("lint_faults.xml"), HasSubstr("\"Lint:Faults\""),
                          HasSubstr("\"Reverb Kind\""), HasSubstr("NO_SUCH_TABLE"))));
}

TEST_F(DefinitionsTest, TheEditorsSectionsMatchTheMapAndReachEveryParameter) {
    const DefinitionsText system = Shipped(kSystem);
    const DefinitionsText sound = Shipped(kSound);
    ASSERT_FALSE(system.text.empty());
    ASSERT_FALSE(sound.text.empty());
    // Both texts are handed over together before either is linted, as the editor has both loaded.
    ASSERT_TRUE(lint.use({system, sound})) << Joined(lint.failures());
    lint.lint(system);
    lint.lint(sound);
    EXPECT_TRUE(lint.failures().empty()) << Joined(lint.failures());

    // The section voice bytes 00 to 06 have no control: the voice selectors send them. The
    // zone program (bank MSB, LSB, program) is a patch selector's; while the loader builds no
    // patch selector, nothing can reach it.
    const bool patchBuilt = lint.builtKinds().count(ItemType::PatchSelector) > 0;
    auto excepted = [patchBuilt](uint32_t address) {
        // Splits an address into its block and the offset in it: 0x4A0209 gives block 0x4A0200 and
        // offset 0x09, a zone program byte.
        const uint32_t block = address & 0xFFFF00;
        const uint32_t offset = address & 0xFF;
        // For example 0x500103 is excepted with offset 0x03, while 0x500107 already needs a
        // control.
        if (block == 0x500000 || block == 0x500100 || block == 0x500200)
            return offset <= 0x06;
        const bool zoneProgram =
            block >= 0x4A0000 && block <= 0x4A0300 && offset >= 0x08 && offset <= 0x0A;
        // The exception ends by itself: once the lint has seen a patch selector built, the three
        // zone program bytes of each of the four zone blocks must be reached like the rest.
        return zoneProgram && !patchBuilt;
    };
    // Misses are collected instead of failing at the first, so one run lists every parameter
    // without a control.
    std::vector<std::string> missed;
    std::vector<KvBlockDef> blocks = KvSoundBlocks();
    // The system block is appended to the local copy so that one loop covers both kinds of
    // parameter.
    blocks.push_back(KvSystemBlock());
    for (const KvBlockDef& block : blocks)
        for (const KvParamDef& param : block.params)
            if (!excepted(param.address) && lint.reached().count(param.address) == 0) {
                char text[16];
                std::snprintf(text, sizeof text, "%06X", unsigned(param.address));
                missed.push_back(text);
            }
    EXPECT_TRUE(missed.empty()) << "no control reaches " << testing::PrintToString(missed);
}

TEST_F(DefinitionsTest, TheLibrariansSectionsMatchTheMap) {
    const DefinitionsText system = Shipped(kSystem);
    const DefinitionsText controllers = Shipped(kControllers);
    ASSERT_FALSE(controllers.text.empty());
    ASSERT_TRUE(lint.use({system, controllers})) << Joined(lint.failures());
    // Only the librarian's own text is linted here, because the editor's test already covers the
    // system text. Reaching every parameter is not asked of this set.
    lint.lint(controllers);
    EXPECT_TRUE(lint.failures().empty()) << Joined(lint.failures());
}

// The file field of the System Settings offers the editor's sound files.
TEST_F(DefinitionsTest, TheSystemSettingsFileFieldOffersSoundFiles) {
    const DefinitionsText system = Shipped(kSystem);
    ASSERT_TRUE(lint.use({system})) << Joined(lint.failures());
    XmlDocument xml;
    // This tree is declared before the panel built from its section, so it is destroyed after it.
    xml.addString(system.text);
    ASSERT_NE(xml.m_root, nullptr);
    const XmlElement* section = FindSection(*xml.m_root, "System:Settings");
    ASSERT_NE(section, nullptr);
    const std::unique_ptr<AbstractPanel> panel = DefinitionLint::LoadSection(rig.window, *section);
    ASSERT_NE(panel, nullptr);
    std::vector<const MidiFileEdit*> fields;
    for (IMidiCtrl* ctrl : DefinitionLint::Controls(*panel))
        if (const auto* field = dynamic_cast<const MidiFileEdit*>(ctrl))
            fields.push_back(field);
    // Exactly one, so a second file field in the section cannot go unnoticed behind the first.
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->info().title, "Sound Files");
    EXPECT_EQ(fields[0]->extensions(), qv::vector<std::string>{"kvsound"});
}

TEST(DefinitionsText, TheControllersSectionHoldsOnlyKindsThatReportChanges) {
    XmlDocument xml;
    xml.addString(LoadResourceString(kControllers));
    ASSERT_NE(xml.m_root, nullptr);
    const XmlElement* section = FindSection(*xml.m_root, "Sound:Controllers");
    ASSERT_NE(section, nullptr);
    // An explicit stack instead of recursion. It starts with the section itself, so its own tag is
    // checked too; the order of the visits does not matter.
    std::vector<const XmlElement*> pending(1, section);
    while (!pending.empty()) {
        const XmlElement* element = pending.back();
        pending.pop_back();
        // An expectation and not an assertion, so the walk goes on and names every unsuitable tag
        // in one run.
        EXPECT_TRUE(ReportsThroughParamChanged(element->m_tag))
            << "<" << element->m_tag << "> \"" << element->attribute("title") << "\"";
        for (const auto& child : element->m_children)
            pending.push_back(child.get());
    }
}

struct LookedUp {
    const char* file;
    const char* section;
    const char* id; // empty: the section alone
    // Read only when an id is given; in the rows with an empty id the Label is just a filler.
    ItemType kind;
};

// What the programs find by name.
const LookedUp kLookedUp[] = {
    {kSound, "Sound:Select", "live_select", ItemType::PatchSelector},
    {kSound, "Sound:Select", "live_name", ItemType::String},
    {kSound, "Sound:Piano", "piano_select", ItemType::Edit},
    {kSound, "Sound:E.Piano", "epiano_select", ItemType::Edit},
    {kSound, "Sound:Sub", "sub_select", ItemType::Edit},
    {kSound, "Sound:Common", "", ItemType::Label},
    {kSound, "Sound:MEQ", "", ItemType::Label},
    {kSound, "Sound:Zones", "", ItemType::Label},
    {kSound, "Sound:ZonesAdv", "", ItemType::Label},
    {kSound, "Sound:PianoRes", "", ItemType::Label},
    {kSystem, "System:Settings", "", ItemType::Label},
    {kControllers, "Sound:Controllers", "", ItemType::Label},
};

// GoogleTest finds this overload by the argument's namespace and prints a row as words instead of
// raw bytes.
void PrintTo(const LookedUp& wanted, std::ostream* out) {
    *out << wanted.file << " " << wanted.section << " " << wanted.id;
}

class LookedUpTest : public testing::TestWithParam<LookedUp> {};

TEST_P(LookedUpTest, ExistsWithItsKind) {
    const LookedUp& wanted = GetParam();
    XmlDocument xml;
    xml.addString(LoadResourceString(wanted.file));
    ASSERT_NE(xml.m_root, nullptr) << wanted.file;
    const XmlElement* section = FindSection(*xml.m_root, wanted.section);
    ASSERT_NE(section, nullptr) << wanted.file << ": no section " << wanted.section;
    // The programs compare the section's name with the panel's identity key.
    EXPECT_TRUE(section->attribute("iter").empty()) << wanted.section << " carries \"iter\"";
    // Rows without an id end here, before FindById could be asked for an empty id and match an
    // element that has none.
    if (*wanted.id == '\0')
        return;
    const XmlElement* item = FindById(*section, wanted.id);
    ASSERT_NE(item, nullptr) << wanted.section << ": no item " << wanted.id;
    EXPECT_EQ(DefinitionLint::KindOfTag(item->m_tag), int(wanted.kind)) << wanted.id;
}

// One test per row, numbered 0 to 11 in the order of the table, so inserting a row shifts the
// numbers after it.
INSTANTIATE_TEST_SUITE_P(Programs, LookedUpTest, testing::ValuesIn(kLookedUp));

} // namespace
} // namespace kvtest
