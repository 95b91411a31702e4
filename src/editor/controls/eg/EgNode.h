#pragma once

#include "editor/controls/params/ParamInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class Iter;

// One value of an envelope node (a time or a level), optionally bound to one device parameter,
// of which only the address part is used.
struct EgValue {
    // "--" when the value cannot be adjusted or is unset; else the value plus the display offset,
    // with "+" in front of a positive result when the offset is negative.
    std::string toString() const;
    // Reads a value's settings text ("address=501218 adjust=0 default=64 ..."), resolving an
    // address with the iterator. Keys not known, words without one "=" and malformed numbers
    // are ignored or read as 0. The default a negative offset gives is kept inside the range.
    void parseItAddress(const std::string& text, const Iter& iter);
    // Takes over the size, range, display offset, default and inversion of another value.
    void copyCommon(const EgValue& other);

    bool hasAddress() const { return param.hasAddress(); }
    // The value limited to min..max (min wins when the range is reversed); taken in 64 bits, so
    // that a sum or a mirror past the int is limited too.
    int clamped(int64_t v) const;
    // The value as a fraction of the way from its shown zero (-offset) to max (positive) or to
    // min (negative): -1..1.
    double fraction() const;
    // The value that a fraction stands for, the inverse of fraction cut toward zero (and to the
    // int).
    int fromFraction(double f) const;

    ParamInfo param;
    int min = 0;
    int max = 127;
    int offset = 0;
    int defaultValue = 0;
    bool adjustable = false;
    // -1: follows the previous node's value; 1: the next node's; 0: its own.
    int watch = 0;
    bool inv = false;
    int value = -1;
};

// One node of an envelope: its name (which identifies it when a change is reported), its label
// (shown in the legend and matched when pasting), its time and its level.
struct EgNode {
    // Reads "name;label;time;level" (fields trimmed, an empty one leaves its member alone, fields
    // after the fourth ignored).
    void fromString(const std::string& text, const Iter& iter);

    std::string name;
    std::string label;
    EgValue time;
    EgValue level;
};

// The envelope of a "nodes" text: node texts separated by "|" (empty ones kept, an empty text
// giving none); every node after the first starts with the first node's common value settings.
std::vector<EgNode> ParseEgNodes(const std::string& text, const Iter& iter);

// Labels that stand for the same node when pasting: equal once "HOLD" reads as "INIT".
bool equivalent_name(const std::string& a, const std::string& b);
