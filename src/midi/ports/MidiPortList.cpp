/*
 * Keeps two sorted lists of the system's MIDI endpoints and carries a port choice between a port
 * and its combo. InitMidiPorts fills both lists from the current service, and the combo functions
 * read them as they stand, so a combo filled before the first rebuild offers just NO_PORT. The
 * accessors hand out references to the lists themselves, so a rebuild changes what a caller is
 * holding, and no lock guards them.
 */
#include "midi/ports/MidiPortList.h"
#include "core/text/NaturalSorter.h"

#include "core/text/Format.h"
#include "midi/ports/MidiPort.h"
#include "midi/services/ValueComboModel.h"

#include <algorithm>

namespace {

qv::vector<MidiPortInfo> g_MidiInPorts;
qv::vector<MidiPortInfo> g_MidiOutPorts;

void BuildList(qv::vector<MidiPortInfo>& list, const std::vector<MidiEndpoint>& endpoints) {
    list.clear();
    // The index is taken before the sort, so it still counts in the service's order, not in this
    // list's.
    for (size_t i = 0; i < endpoints.size(); ++i)
        list.push_back({static_cast<int32_t>(i), GetPortName(endpoints[i])});
    NaturalSorter sorter(qv::less);
    std::sort(list.begin(), list.end(), [&](const MidiPortInfo& a, const MidiPortInfo& b) {
        return sorter.compare(a.name, b.name);
    });
}

} // namespace

bool InitMidiPorts() {
    auto service = CurrentMidiService();
    BuildList(g_MidiInPorts, service->sources());
    BuildList(g_MidiOutPorts, service->destinations());
    return !g_MidiOutPorts.empty();
}

qv::vector<MidiPortInfo>& MidiInPorts() {
    return g_MidiInPorts;
}

qv::vector<MidiPortInfo>& MidiOutPorts() {
    return g_MidiOutPorts;
}

std::string GetPortName(const MidiEndpoint& endpoint) {
    // Model "Synth" with name "Port 1" gives "Synth Port 1"; with name "SYNTH Port 1" the name
    // stays alone.
    if (!endpoint.model.empty() && qv::l_ifind(endpoint.name, endpoint.model) == -1)
        return qv::sprintf("%s %s", endpoint.model, endpoint.name);
    return endpoint.name;
}

void InitMidiPortCombo(ValueComboModel& combo, const MidiPort& port) {
    qv::vector<std::string> items{MidiPort::NO_PORT};
    for (const MidiPortInfo& info : port.isIn() ? MidiInPorts() : MidiOutPorts())
        items.push_back(info.name);
    combo.setItems(std::move(items));
    std::string text = port.name().empty() ? std::string(MidiPort::NO_PORT) : port.name();
    std::string fallback =
        text == MidiPort::NO_PORT ? std::string() : qv::sprintf("%s (not present)", port.name());
    combo.selectText(text, fallback);
}

void ValidateMidiPortCombo(const ValueComboModel& combo, MidiPort& port) {
    std::string text = combo.itemText(combo.value());
    if (!text.empty())
        port.setName(text);
}
