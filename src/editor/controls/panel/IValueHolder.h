#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A control whose values its panel lists (to tell whether the user changed anything) and
// caches around a patch change: the check box, the edit, the range and the patch selector.
// Main thread only.
class IValueHolder {
public:
    virtual ~IValueHolder() = default;
    // The values shown now: one value, or for a range the high end and then the low end.
    virtual std::vector<int> heldValues() const = 0;
    // Sends values taken from heldValues back to the device as parameter changes, each turned
    // into data by the control's own conversion (item table, inversion, bit field), in the
    // order heldValues gave them; nothing is requested back. A patch selector sends nothing,
    // and nothing is sent while the panel edits offline.
    virtual void sendHeldValues(const std::vector<int>& values) = 0;
};

// A control that shows named items for the parameters at an address (the edit control).
class IAddressItems {
public:
    virtual ~IAddressItems() = default;
    // Takes the items text when the control's parameter lies at the address.
    virtual void setAddressItems(uint32_t address, const std::string& items) = 0;
};
