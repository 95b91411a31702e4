/*
 * Keeps a port's name and finds the matching entry in a port list.
 */
#include "midi/MidiPortBase.h"

#include <algorithm>

bool MidiPort::hasName() const {
    return !m_name.empty() && m_name != NO_PORT;
}

void MidiPort::setName(const std::string& name) {
    close();
    m_name = name;
}

std::function<bool(const MidiPortInfo&)> MidiPort::id() const {
    // The name is captured by copy, so the predicate outlives a rename.
    return [name = m_name](const MidiPortInfo& info) { return info.name == name; };
}

const MidiPortInfo* MidiPort::findIn(const qv::vector<MidiPortInfo>& list) const {
    auto it = std::find_if(list.begin(), list.end(), id());
    // The pointer refers into the caller's list.
    return it == list.end() ? nullptr : &*it;
}
