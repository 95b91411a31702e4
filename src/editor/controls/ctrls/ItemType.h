#pragma once

// The kind of a panel item, as the panel definitions' elements name them.
enum class ItemType : int {
    Label = 0,
    Button = 1,
    Edit = 2,
    Knob = 3,
    Range = 4,
    String = 5,
    Check = 6,
    PatchSelector = 7,
    Envelope = 8,
    Drawbar = 9,
    File = 10,
};
