/*
 * Fills a fake service with endpoints, builds the port lists from it and checks how the ports are
 * named, sorted and offered in a choice field. The lists are a snapshot, so InitMidiPorts has to
 * run after endpoints are added and before a list or combo is read. A small port class supplies
 * the name and direction that decide which list a combo shows and which entry is selected.
 */
#include "midi/ports/MidiPortList.h"

#include "midi/ports/MidiPort.h"
#include "midi/services/ValueComboModel.h"
#include "support/midi/ScopedMidiService.h"

#include <gtest/gtest.h>

namespace {

// A port that only carries a name and a direction.
class NamedPort : public MidiPort {
public:
    explicit NamedPort(bool in) : MidiPort(nullptr), m_in(in) {}
    bool isIn() const override { return m_in; }
    bool open() override { return false; }
    // Counted so that a test can see whether validating a choice closed the port.
    void close() override { ++closes; }
    int closes = 0;

private:
    bool m_in;
};

std::vector<std::string> Names(const qv::vector<MidiPortInfo>& list) {
    std::vector<std::string> names;
    for (const auto& info : list)
        names.push_back(info.name);
    return names;
}

TEST(GetPortName, PutsTheModelBeforeANameThatLacksIt) {
    struct Case {
        const char* name;
        const char* model;
        const char* shown;
    };
    // The model is looked for anywhere in the name and without regard to case: "midi" is found in
    // "USB MIDI Interface", so nothing is put before it. An empty model adds no leading space.
    const Case cases[] = {
        {"Port 1", "DA88", "DA88 Port 1"},
        {"DA88 MIDI 1", "DA88", "DA88 MIDI 1"},
        {"USB MIDI Interface", "midi", "USB MIDI Interface"},
        {"Port 1", "", "Port 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPortName({1, c.name, c.model}), c.shown);
}

class MidiPortLists : public testing::Test {
protected:
    ScopedMidiService service;
};

TEST_F(MidiPortLists, SortsByNaturalOrderAndKeepsTheServiceIndex) {
    service->addSource("Port 10");
    service->addSource("Port 2");
    service->addSource("Port 1", "DA88");
    // False with sources but no destinations; the same call returns true below, once both lists
    // have an entry.
    EXPECT_FALSE(InitMidiPorts());
    // Numbers inside names compare by value, so 2 comes before 10, which plain text order would
    // reverse.
    EXPECT_EQ(Names(MidiInPorts()), (std::vector<std::string>{"DA88 Port 1", "Port 2", "Port 10"}));
    // Sorting keeps the position in the service: "DA88 Port 1" was added third and stays index 2
    // at the top of the list.
    EXPECT_EQ(MidiInPorts()[0].index, 2);
    EXPECT_EQ(MidiInPorts()[2].index, 0);
    EXPECT_TRUE(MidiOutPorts().empty());

    service->addDestination("Synth");
    EXPECT_TRUE(InitMidiPorts());
    EXPECT_EQ(Names(MidiOutPorts()), std::vector<std::string>{"Synth"});
}

TEST_F(MidiPortLists, ChoiceFieldSelectsThePortOfItsDirection) {
    service->addSource("Keyboard");
    service->addDestination("Port 1", "DA88");
    InitMidiPorts();
    NamedPort out(false);
    out.setName("DA88 Port 1");
    ValueComboModel combo;
    InitMidiPortCombo(combo, out);
    EXPECT_EQ(combo.items(), (qv::vector<std::string>{"(none)", "DA88 Port 1"}));
    EXPECT_EQ(combo.value(), 1);

    NamedPort in(true);
    // The combo is filled again for the other direction, and the output entries must not remain.
    InitMidiPortCombo(combo, in);
    EXPECT_EQ(combo.items(), (qv::vector<std::string>{"(none)", "Keyboard"}));
    EXPECT_EQ(combo.shownText(), "(none)");
}

TEST_F(MidiPortLists, ChoiceFieldShowsASavedPortThatIsAbsent) {
    service->addDestination("Port 1", "DA88");
    InitMidiPorts();
    NamedPort out(false);
    out.setName("USB MIDI");
    ValueComboModel combo;
    InitMidiPortCombo(combo, out);
    EXPECT_EQ(combo.items(), (qv::vector<std::string>{"(none)", "DA88 Port 1"}));
    // No item matches the saved name, so nothing is selected and the field shows the name with a
    // note instead.
    EXPECT_EQ(combo.value(), -1);
    EXPECT_EQ(combo.shownText(), "USB MIDI (not present)");

    // Validating with nothing chosen keeps the saved name.
    ValidateMidiPortCombo(combo, out);
    EXPECT_EQ(out.name(), "USB MIDI");

    combo.selectText("(none)", "");
    // Taken just before validating, so only a close caused by the new choice is counted.
    int closes = out.closes;
    ValidateMidiPortCombo(combo, out);
    EXPECT_EQ(out.name(), "(none)");
    EXPECT_FALSE(out.hasName());
    EXPECT_EQ(out.closes, closes + 1);
}

TEST(MidiPort, HasANameOnlyWhenOneIsChosen) {
    NamedPort port(true);
    EXPECT_FALSE(port.hasName());
    port.setName("Port 1");
    EXPECT_TRUE(port.hasName());
    // id() gives a test that picks a list entry by its exact name; unlike the model search, it
    // minds upper and lower case.
    EXPECT_TRUE(port.id()({0, "Port 1"}));
    EXPECT_FALSE(port.id()({0, "port 1"}));
    port.setName("(none)");
    EXPECT_FALSE(port.hasName());
}

} // namespace
