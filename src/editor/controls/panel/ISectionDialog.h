#pragma once

// A panel dialog whose section depends on the value of the control that opened it: the
// control tells it every new value it shows, as device data.
class ISectionDialog {
public:
    virtual ~ISectionDialog() = default;
    // Loads the part of the section that the data selects, when the dialog is visible and its
    // launch record has a subsection.
    virtual void changeSection(int data) = 0;
};
