#pragma once

#include "core/app/Signal.h"
#include "ui/commands/Menu.h"

// The Window menu: one checkable entry per document window (the active one checked), then
// "Close All Windows" and "Close All Other Windows". It rebuilds its entries each time it is
// populated. Main thread only.
class WindowMenu : public ui::Menu, public Connector {
public:
    WindowMenu() = default;
    ~WindowMenu() override;

    void populate() override;
    // Asks each document window (but the active one when others is set) to close, one after
    // the other, as its close button would; each asks its own save question. A window that
    // has gone in the meantime is skipped.
    static void closeAll(bool others);
};
