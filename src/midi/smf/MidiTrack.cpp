/*
 * Keeps a track's event list well formed around its meta events: the name goes to the front and
 * the end-of-track mark to the back. validateTrack brings this together, merging recorded events
 * before addEOT sorts the list and closes it.
 */
#include "midi/smf/MidiTrack.h"
#include "midi/smf/MidiEvent.h"

#include <algorithm>

void MidiTrack::deleteMeta(uint8_t type) {
    std::erase_if(events, [type](const MidiEvent& ev) { return ev.isMeta(type); });
}

void MidiTrack::setTrackName(const std::string& name) {
    deleteMeta(0x03);
    MidiEvent ev;
    ev.message = MidiMessage(0xFF, 0, 0);
    ev.meta = 0x03;
    ev.data.assign(name.begin(), name.end());
    events.insert(events.begin(), std::move(ev));
}

std::string MidiTrack::trackName() const {
    for (const MidiEvent& ev : events)
        if (ev.isMeta(0x03))
            return ReadText(ev.data);
    return {};
}

void MidiTrack::sort() {
    std::stable_sort(events.begin(), events.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
}

void MidiTrack::addEOT() {
    deleteMeta(0x2F);
    // Sorting first makes the last event the latest: ticks 0, 960, 480 put the mark at 960.
    sort();
    events.push_back(MidiEvent::EndOfTrack(events.empty() ? 0 : events.back().tick));
}

void MidiTrack::validateTrack() {
    // Appended behind the existing events, recorded ones stay after them at equal ticks, because
    // the sort is stable.
    for (MidiEvent& ev : recorded)
        events.push_back(std::move(ev));
    recorded.clear();
    addEOT();
    if (trackName().empty())
        setTrackName("New Track");
}

qv::vector<MidiMarker> MidiTrack::getMarkers() const {
    qv::vector<MidiMarker> markers;
    for (const MidiEvent& ev : events)
        if (ev.isMeta(0x06))
            markers.push_back({ev.tick, ReadText(ev.data)});
    return markers;
}
