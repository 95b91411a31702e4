// The editor's shipped panels (system_KV.xml and Sound_KV.xml) playing the simulated piano
// over the loopback MIDI service: every control a user moves reaches the piano, and every
// panel shows what the piano answers.
#include "DefinitionLint.h"

#include "core/app/CoreApp.h"
#include "core/files/ResourceFiles.h"
#include "core/text/StringUtils.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
#include "device_kv/KvSoundMap.h"
#include "editor/controls/ctrls/MidiCheckBox.h"
#include "editor/controls/ctrls/MidiDrawbarCtrl.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/eg/MidiEgCtrl.h"
#include "editor/controls/params/ItemInfos.h"
#include "editor/controls/range/MidiRange.h"
#include "editor/controls/string/MidiString.h"
#include "editor/panels/panel/AbstractPanel.h"
#include "midi/hub/IPanel.h"
#include "support/QueuePump.h"
#include "support/piano/SimulatedPiano.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// One user change and what the piano then holds: data at each of the addresses.
struct Step {
    std::function<void()> act;
    std::vector<uint32_t> addresses;
    int data;
    std::string what;
};

// The "address=" values of an envelope's node text with their value index (node * 2, plus 1
// for the level).
std::vector<std::pair<int, std::string>> NodeAddresses(const std::string& nodes) {
    std::vector<std::pair<int, std::string>> found;
    const std::vector<std::string> list = qv::s_to_strings(nodes, '|');
    for (size_t n = 0; n < list.size(); ++n) {
        const std::vector<std::string> parts = qv::s_to_strings(list[n], ';');
        for (size_t j = 0; j < 2 && 2 + j < parts.size(); ++j) {
            constexpr std::string_view key = "address=";
            const std::string& spec = parts[2 + j];
            const size_t at = spec.find(key);
            if (at == std::string::npos)
                continue;
            const size_t from = at + key.size();
            found.emplace_back(int(2 * n + j), spec.substr(from, spec.find(' ', from) - from));
        }
    }
    return found;
}

// The user changes that take each addressed part of the control to its ends: the lowest and
// the highest value, drawbar position, node value or character.
std::vector<Step> UserSteps(IMidiCtrl* ctrl) {
    std::vector<Step> steps;
    for (const Movable& end : MovableEnds(ctrl))
        for (int value : {end.param->min, end.param->max})
            steps.push_back({[end, value] { end.ctrl->performValueChange(value, end.index); },
                             {end.param->effectiveAddress()},
                             end.param->valueToData(value, nullptr),
                             "\"" + end.title + "\" set to " + std::to_string(value)});
    const std::string title = ctrl->gInfo()->title;
    if (auto* drawbars = dynamic_cast<MidiDrawbarCtrl*>(ctrl);
        drawbars != nullptr && drawbars->info().hasAddress()) {
        const DrawbarInfo& info = drawbars->info();
        const int last = int(info.drawbar_values.size()) - 1;
        for (int d = 0; d <= last; ++d)
            for (int position : {0, last})
                steps.push_back({[drawbars, d, position] { drawbars->changeValue(d, position); },
                                 {info.effectiveAddress() + uint32_t(d)},
                                 info.drawbar_values[size_t(position)],
                                 "drawbar " + std::to_string(d + 1) + " at position " +
                                     std::to_string(position)});
    }
    if (auto* eg = dynamic_cast<MidiEgCtrl*>(ctrl)) {
        const Iter iter = ctrl->panel() != nullptr ? ctrl->panel()->iter() : Iter();
        for (const auto& [index, text] : NodeAddresses(eg->info().nodes)) {
            const uint32_t address = iter.parseAddress(text);
            const KvParamDef* def = FindKvParam(address);
            if (def == nullptr)
                continue;
            for (int value : {def->min, def->max})
                steps.push_back(
                    {[eg, value, index = index] { eg->performValueChange(value, index); },
                     {address},
                     value,
                     "\"" + title + "\" value " + std::to_string(index) + " set to " +
                         std::to_string(value)});
        }
    }
    if (auto* name = dynamic_cast<MidiString*>(ctrl);
        name != nullptr && name->info().hasAddress()) {
        const StringInfo& info = name->info();
        std::vector<uint32_t> addresses;
        for (int i = 0; i < info.chars; ++i)
            addresses.push_back(info.effectiveAddress() + uint32_t(i));
        // The highest character everywhere, then the lowest: a name of blanks.
        const std::string highest(size_t(info.chars), '~');
        steps.push_back({[name, highest] { name->changeText(highest); }, addresses, '~',
                         "the name set to all '~'"});
        steps.push_back(
            {[name] { name->changeText(""); }, addresses, ' ', "the name set to blanks"});
    }
    return steps;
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

    // Each addressed part of every control taken to its ends by a user change: the piano takes
    // each without a reject and holds it.
    int moved = 0;
    for (size_t p = 0; p < panels.size(); ++p) {
        for (IMidiCtrl* ctrl : DefinitionLint::Controls(*panels[p])) {
            for (const Step& step : UserSteps(ctrl)) {
                step.act();
                for (uint32_t address : step.addresses)
                    EXPECT_TRUE(PumpUntil([&] { return onPiano(address) == step.data; }, kAnswerMs))
                        << names[p] << ": " << step.what << ": the piano holds "
                        << onPiano(address).value_or(-1) << " at " << Hex(address) << ", not "
                        << step.data;
                ASSERT_TRUE(settle());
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
