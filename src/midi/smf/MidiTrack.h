#pragma once

#include "midi/smf/MidiEvent.h"

#include <cstdint>
#include <string>

// A position in a track with the text of a marker meta event.
struct MidiMarker {
    int32_t tick = 0;
    std::string text;
};

// The events of a track in tick order, and those recorded but not yet merged.
struct MidiTrack {
    qv::vector<MidiEvent> events;
    qv::vector<MidiEvent> recorded;

    // Replaces the track name meta with one at the front, at tick 0.
    void setTrackName(const std::string& name);
    // The text of the first track name meta; empty when there is none.
    std::string trackName() const;
    void deleteMeta(uint8_t type);
    // Sorts by tick; events of one tick keep their order.
    void sort();
    // Puts one end-of-track meta after the last event.
    void addEOT();
    // Merges the recorded events, ends the track and names it "New Track" when unnamed.
    void validateTrack();
    qv::vector<MidiMarker> getMarkers() const;
};
