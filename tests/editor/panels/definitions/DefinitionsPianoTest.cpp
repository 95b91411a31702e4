// The editor's shipped panels (system_KV.xml and Sound_KV.xml) playing the simulated piano
// over the loopback MIDI service: every control a user moves reaches the piano, and every
// panel shows what the piano answers.
#include "DefinitionLint.h"

#include "core/app/CoreApp.h"
#include "core/files/ResourceFiles.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
#include "device_kv/KvSoundMap.h"
#include "editor/controls/ctrls/MidiCheckBox.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/params/ItemInfos.h"
#include "editor/controls/range/MidiRange.h"
#include "editor/panels/panel/AbstractPanel.h"
#include "midi/hub/IPanel.h"
#include "support/QueuePump.h"
#include "support/piano/SimulatedPiano.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvtest {
namespace {

constexpr const char* kPianoName = "KV Sim";

std::string Hex(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", unsigned(address));
    return text;
}

// One end of a control that the user can move: its parameter and how to move it and read it.
struct Movable {
    IMidiCtrl* ctrl;
    const ParamInfo* param;
    int index; // the value index performValueChange takes (a range's low 0, high 1)
    std::string title;
};

std::vector<Movable> MovableEnds(IMidiCtrl* ctrl) {
    const CommonInfo* common = ctrl->gInfo();
    const std::string title = common->title.empty() ? common->id : common->title;
    std::vector<Movable> ends;
    switch (ctrl->type()) {
    case ItemType::Edit:
        ends.push_back({ctrl, &static_cast<const EditInfo&>(*common), 0, title});
        break;
    case ItemType::Knob:
        ends.push_back({ctrl, &static_cast<const KnobInfo&>(*common), 0, title});
        break;
    case ItemType::Check:
        ends.push_back({ctrl, &static_cast<const CheckInfo&>(*common), 0, title});
        break;
    case ItemType::Range: {
        const auto& info = static_cast<const RangeInfo&>(*common);
        ends.push_back({ctrl, &info, 0, title + " (low)"});
        ends.push_back({ctrl, &info.paramHigh, 1, title + " (high)"});
        break;
    }
    default:
        break;
    }
    std::erase_if(ends, [](const Movable& end) { return !end.param->hasAddress(); });
    return ends;
}

// The value the control shows for that end; none for a kind this test does not read.
std::optional<int> Shown(const Movable& end) {
    if (auto* edit = dynamic_cast<MidiEdit*>(end.ctrl))
        return edit->value();
    if (auto* knob = dynamic_cast<MidiKnob*>(end.ctrl))
        return knob->value();
    if (auto* check = dynamic_cast<MidiCheckBox*>(end.ctrl))
        return check->value();
    if (auto* range = dynamic_cast<MidiRange*>(end.ctrl))
        return range->value(end.index == 0);
    return std::nullopt;
}

class DefinitionsPiano : public testing::Test {
protected:
    DefinitionsPiano() {
        Vorel& device = rig.device();
        // The piano's own time-outs are too short for a loaded machine: a reply gets seconds.
        device.m_settleTime = 5;
        device.m_replyTimeout = kAnswerMs;
        device.m_bulkTimeout = kAnswerMs;
    }

    bool connect() {
        Vorel& device = rig.device();
        device.setPorts(piano.name(), piano.name());
        device.deviceConnect();
        return PumpUntil([&device] { return !device.m_connectedModel.empty(); }, 4 * kAnswerMs);
    }

    // Every reply the piano owes has arrived and been handed to the controls, so that a late
    // answer to an earlier request cannot overwrite what the next step sets.
    bool settle() {
        if (!piano.waitIdle())
            return false;
        bool ran = false;
        CoreApp::instance()->post([&ran] { ran = true; });
        return PumpUntil([&ran] { return ran; }, kAnswerMs);
    }

    // The value the piano holds at the address: the system block or the edit buffer.
    std::optional<int> onPiano(uint32_t address) const {
        if ((address & 0xFF0000) == (KvSystemBlock().address & 0xFF0000))
            return piano.systemValue(address);
        return piano.editBuffer().value(address);
    }

    // Every named section of the editor's two texts, built as the editor builds them.
    void loadAll() {
        const std::vector<DefinitionsText> texts = {
            {"system_KV.xml", LoadResourceString("system_KV.xml")},
            {"Sound_KV.xml", LoadResourceString("Sound_KV.xml")}};
        DefinitionLint lint(rig);
        ASSERT_TRUE(lint.use(texts));
        for (const DefinitionsText& text : texts) {
            XmlDocument own;
            own.addString(text.text);
            ASSERT_NE(own.m_root, nullptr) << text.file;
            for (const XmlElement* section : DefinitionLint::NamedSections(*own.m_root)) {
                std::unique_ptr<AbstractPanel> panel =
                    DefinitionLint::LoadSection(rig.window, *section);
                ASSERT_NE(panel, nullptr) << section->attribute("name");
                names.push_back(section->attribute("name"));
                panels.push_back(std::move(panel));
            }
        }
    }

    ControlRig rig;
    SimulatedPiano piano{*rig.service, kPianoName};
    std::vector<std::string> names;
    std::vector<std::unique_ptr<AbstractPanel>> panels;
};

std::vector<std::string> Rejects(const std::vector<std::string>& log) {
    std::vector<std::string> rejects;
    for (const std::string& line : log)
        if (line.rfind("reject", 0) == 0)
            rejects.push_back(line);
    return rejects;
}

int CountStarting(const std::vector<std::string>& log, const std::string& prefix) {
    int count = 0;
    for (const std::string& line : log)
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

TEST_F(DefinitionsPiano, EveryControlPlaysThePianoAndShowsItsAnswers) {
    ASSERT_TRUE(connect());
    loadAll();
    ASSERT_FALSE(panels.empty());
    piano.clearLog();

    // A user change to min, then to max: the piano takes each without a reject and holds it.
    int moved = 0;
    for (size_t p = 0; p < panels.size(); ++p) {
        for (IMidiCtrl* ctrl : DefinitionLint::Controls(*panels[p])) {
            for (const Movable& end : MovableEnds(ctrl)) {
                const uint32_t address = end.param->effectiveAddress();
                for (int value : {end.param->min, end.param->max}) {
                    end.ctrl->performValueChange(value, end.index);
                    const int data = end.param->valueToData(value, nullptr);
                    EXPECT_TRUE(PumpUntil([&] { return onPiano(address) == data; }, kAnswerMs))
                        << names[p] << ": \"" << end.title << "\" set to " << value
                        << ": the piano holds " << onPiano(address).value_or(-1) << " at "
                        << Hex(address) << ", not " << data;
                    ASSERT_TRUE(settle());
                }
                ++moved;
            }
        }
    }
    EXPECT_GT(moved, 0);
    ASSERT_TRUE(piano.waitIdle());
    EXPECT_TRUE(Rejects(piano.log()).empty()) << testing::PrintToString(Rejects(piano.log()));

    // Every panel asks again; each request is answered and every control shows the piano's
    // value.
    for (size_t p = 0; p < panels.size(); ++p) {
        const std::vector<IMidiCtrl*> ctrls = DefinitionLint::Controls(*panels[p]);
        for (IMidiCtrl* ctrl : ctrls)
            ctrl->resetValues();
        piano.clearLog();
        const int asked = piano.count(SimulatedPiano::Kind::Parameter);
        panels[p]->MidiReceive();
        for (IMidiCtrl* ctrl : ctrls) {
            for (const Movable& end : MovableEnds(ctrl)) {
                const uint32_t address = end.param->effectiveAddress();
                const int expected = end.param->dataToValue(onPiano(address).value_or(-1));
                EXPECT_TRUE(PumpUntil([&] { return Shown(end) == expected; }, kAnswerMs))
                    << names[p] << ": \"" << end.title << "\" shows " << Shown(end).value_or(-1)
                    << ", the piano holds " << expected << " at " << Hex(address);
            }
        }
        ASSERT_TRUE(settle());
        EXPECT_GT(piano.count(SimulatedPiano::Kind::Parameter), asked) << names[p];
        // A parameter request in, a parameter change out, one for one.
        const std::vector<std::string> log = piano.log();
        EXPECT_GT(CountStarting(log, "in F0 43 30"), 0) << names[p];
        EXPECT_EQ(CountStarting(log, "in F0 43 30"), CountStarting(log, "out F0 43 10"))
            << names[p];
        EXPECT_TRUE(Rejects(piano.log()).empty())
            << names[p] << ": " << testing::PrintToString(Rejects(piano.log()));
    }
}

} // namespace
} // namespace kvtest
