/*
 * Parses one small XML element at a time and compares single fields of the records that the
 * panel's two readers make from it. The first test is a table: a row holds the XML, a function
 * that picks a field and turns it into text, and the expected text, and both readers run on every
 * row. The other two tests change the panel between reads, because the address, the width and the
 * tab index also depend on its address base, column width and tab titles.
 */
#include "PanelFixture.h"
#include "core/xml/XmlElement.h"

#include <functional>
#include <string>

namespace kvtest {
namespace {

std::string Join(const std::vector<int>& values) {
    std::string text;
    for (int v : values)
        text += (text.empty() ? "" : "|") + std::to_string(v);
    return text;
}

struct ReadCase {
    const char* xml;
    // Returning text lets numbers, lists and titles share one comparison. The lambdas take auto&
    // and name just the record they read.
    std::function<std::string(const CommonInfo&, const ParamInfo&)> field;
    std::string expected;
};

std::string N(int v) {
    return std::to_string(v);
}

TEST_F(PanelTest, TheReadersFillTheRecordsFromTheAttributes) {
    // The rows pin the rules at the edges. Channel text is hexadecimal, so 10 gives 16. A size of
    // 2 gives 128 * 128 - 1 = 16383, or 16 * 16 - 1 = 255 with nibbles. A bit field that runs past
    // 32 bits, such as 28 + 8, does not count as one. The empty part in 'Saw||Sine' is kept, hence
    // 3 prefixes.
    const ReadCase cases[] = {
        {"<knob width='90'/>", [](auto& c, auto&) { return N(c.width); }, "106"},
        {"<knob width='50'/>", [](auto& c, auto&) { return N(c.width); }, "58"},
        {"<knob/>", [](auto& c, auto&) { return N(c.width); }, "106"},
        {"<knob height='10'/>", [](auto& c, auto&) { return N(c.height); }, "11"},
        {"<knob key='F5'/>", [](auto& c, auto&) { return N(c.keyCode); }, N(0x0100002F + 5)},
        {"<knob key='Q'/>", [](auto& c, auto&) { return N(c.keyCode); }, N(0x51)},
        {"<knob enable='Chorus'/>", [](auto& c, auto&) { return Join(c.enable_values); }, "1"},
        {"<knob/>", [](auto& c, auto&) { return Join(c.enable_values); }, ""},
        {"<knob show='Mode' hide_values='0|2'/>",
         [](auto& c, auto&) { return Join(c.show_values) + "/" + Join(c.hide_values); }, "1/0|2"},
        {"<knob enable_prefixes='Saw||Sine'/>",
         [](auto& c, auto&) { return N(int(c.enable_prefixes.size())); }, "3"},
        {"<knob title='Part xx' iter='-1'/>", [](auto& c, auto&) { return c.title; }, "Part 3"},
        {"<knob iter='-1'/>", [](auto& c, auto&) { return c.iter.toString(); }, "2"},
        {"<knob iter='abc'/>", [](auto& c, auto&) { return c.iter.toString(); }, "2,0"},
        {"<knob channel='10'/>", [](auto&, auto& p) { return N(p.channel); }, "16"},
        {"<knob channel='-1'/>", [](auto&, auto& p) { return N(p.channel); }, "-2"},
        {"<knob/>", [](auto&, auto& p) { return N(p.channel); }, "-1"},
        {"<knob size='2'/>", [](auto&, auto& p) { return N(p.max); }, "16383"},
        {"<knob size='2' nibbles='1'/>", [](auto&, auto& p) { return N(p.max); }, "255"},
        {"<knob max='0x7F'/>", [](auto&, auto& p) { return N(p.max); }, "127"},
        {"<knob max='-5'/>", [](auto&, auto& p) { return N(p.max); }, "0"},
        {"<knob bit='3'/>", [](auto&, auto& p) { return N(p.bit) + "/" + N(p.bits); }, "3/1"},
        {"<knob bits='4'/>", [](auto&, auto& p) { return N(p.bit) + "/" + N(p.bits); }, "-1/4"},
        {"<knob bit='28' bits='8'/>", [](auto&, auto& p) { return N(int(p.hasBitField())); }, "0"},
        {"<knob bit='40'/>", [](auto&, auto& p) { return N(int(p.hasBitField())); }, "0"},
        {"<knob numbers='3'/>", [](auto&, auto& p) { return N(p.numbers); }, "3"},
        {"<knob numbers='-3'/>", [](auto&, auto& p) { return N(p.numbers); }, "-3"},
        // An int's widest text is 11 characters: a wider number adds only zeros.
        {"<knob numbers='999999999'/>", [](auto&, auto& p) { return N(p.numbers); }, "11"},
        {"<knob numbers='-2147483648'/>", [](auto&, auto& p) { return N(p.numbers); }, "-11"},
        {"<knob default='0x10'/>", [](auto&, auto& p) { return N(p.default_); }, "16"},
        {"<knob/>", [](auto&, auto& p) { return N(p.default_); }, "-1"},
        {"<knob address='4600xx'/>", [](auto&, auto& p) { return N(int(p.address)); }, N(0x460002)},
    };
    // One level with index 2. 'Part xx' counts from one and becomes 'Part 3', while the address
    // 4600xx takes the index itself and becomes 0x460002. The text 'abc' adds a level of 0, which
    // gives 2,0.
    const Iter iter(2);
    for (const ReadCase& c : cases) {
        const XmlElement element(c.xml);
        const CommonInfo common = panel->readCommon(element, iter);
        const ParamInfo param = panel->readParam(element, iter);
        EXPECT_EQ(c.field(common, param), c.expected) << c.xml;
    }
}

TEST_F(PanelTest, AnItemWithoutAddressTakesItsIndexedAddressUnderTheAddressBase) {
    const XmlElement indexed("<knob index='2'/>");
    EXPECT_FALSE(panel->readParam(indexed, Iter()).hasAddress()) << "no address base";
    panel->setAddressBase(0x100);
    EXPECT_EQ(panel->readParam(indexed, Iter()).address, 0x105u);
    // An address of its own, read as hexadecimal, wins over the index and the base.
    EXPECT_EQ(panel->readParam(XmlElement("<knob index='2' address='460010'/>"), Iter()).address,
              0x460010u);
}

TEST_F(PanelTest, TheWidthFollowsTheColumnWidthAndTheTabFollowsTheTabTitles) {
    const XmlElement element("<knob/>");
    panel->setControlWidth(100);
    EXPECT_EQ(panel->readCommon(element, Iter()).width, 117);
    EXPECT_EQ(panel->readCommon(element, Iter()).tabIndex, -1);
    panel->addTabTitle("Osc");
    panel->addTabTitle("Filter");
    // An item belongs to the tab whose title was added last, so two titles give index 1.
    EXPECT_EQ(panel->readCommon(element, Iter()).tabIndex, 1);
}

} // namespace
} // namespace kvtest
