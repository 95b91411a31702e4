/*
 * Ties a port's stored name to an endpoint of the service: `beginOpen` looks the name up in the
 * port list and yields an index, which `endpointAt` turns into a reference. Both choose inputs or
 * outputs by `isIn`.
 */
#include "midi/ports/MidiPort.h"

#include "core/app/CoreApp.h"

#include <algorithm>

bool MidiPort::hasName() const {
    return !m_name.empty() && m_name != NO_PORT;
}

void MidiPort::setName(const std::string& name) {
    close();
    m_name = name;
}

void MidiPort::fromRegistry(const std::string& key) {
    CoreApp* app = CoreApp::instance();
    setName(app ? app->readProfileString("", key, "") : std::string());
}

void MidiPort::toRegistry(const std::string& key) const {
    if (CoreApp* app = CoreApp::instance())
        app->writeProfileString("", key, m_name);
}

std::function<bool(const MidiPortInfo&)> MidiPort::id() const {
    // The predicate holds its own copy of the name, so a later `setName` does not change it.
    return [name = m_name](const MidiPortInfo& info) { return info.name == name; };
}

const MidiPortInfo* MidiPort::findIn(const qv::vector<MidiPortInfo>& list) const {
    auto it = std::find_if(list.begin(), list.end(), id());
    return it == list.end() ? nullptr : &*it;
}

std::shared_ptr<MidiService> MidiPort::beginOpen(int& index) {
    close();
    if (!hasName())
        return nullptr;
    const MidiPortInfo* info = findIn(isIn() ? MidiInPorts() : MidiOutPorts());
    if (!info)
        return nullptr;
    auto service = CurrentMidiService();
    if (!service->createClient(kMidiClientName))
        return nullptr;
    // Written only on success; on a null result the caller's index is unchanged.
    index = info->index;
    return service;
}

MidiEndpointRef MidiPort::endpointAt(MidiService& service, int index) const {
    const auto endpoints = isIn() ? service.sources() : service.destinations();
    // The index comes from a list built earlier, so it is checked against what the service lists
    // now.
    return index >= 0 && size_t(index) < endpoints.size() ? endpoints[size_t(index)].ref : 0;
}
