#pragma once

#include <memory>

class IMidiCtrl;

// The tabbed panel as its rows see it: a change made on one row is replayed on the other
// selected rows. Main thread only.
class ITabOwner {
public:
    virtual ~ITabOwner() = default;
    // Repeats the change of the control on the other selected rows.
    virtual void changeSelectedPanels(IMidiCtrl* ctrl, int value, int index) = 0;
    // Expires when the tabbed panel dies, so that a posted replay leaves it alone.
    virtual std::weak_ptr<char> tabOwnerAlive() const = 0;
};
