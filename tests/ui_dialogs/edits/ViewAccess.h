#pragma once

#include "ui/widgets/NativeViewWidget.h"

namespace kvtest {

// The fake native view behind a control, for tests that act as the user on it.
template <class Fake>
Fake& FakeViewOf(const ui::NativeViewWidget& control) {
    struct Access : ui::NativeViewWidget {
        static ui::NativeViewBackend& of(const ui::NativeViewWidget& w) {
            auto member = &Access::view;
            return (w.*member)();
        }
    };
    return dynamic_cast<Fake&>(Access::of(control));
}

} // namespace kvtest
