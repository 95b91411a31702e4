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
    return [name = m_name](const MidiPortInfo& info) { return info.name == name; };
}

const MidiPortInfo* MidiPort::findIn(const qv::vector<MidiPortInfo>& list) const {
    auto it = std::find_if(list.begin(), list.end(), id());
    return it == list.end() ? nullptr : &*it;
}
