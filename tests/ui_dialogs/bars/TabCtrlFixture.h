#pragma once

#include "support/ui/FakePainting.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui_dialogs/bars/TabCtrl.h"

#include <gtest/gtest.h>

namespace kvtest {

// A test window of any UI unit.
class ScaledWindow : public TestWindow {
public:
    explicit ScaledWindow(float scale) : TestWindow("w", NewJournal()), m_scale(scale) {}
    float scaleUIX() const override { return m_scale; }

private:
    float m_scale;
};

// The fake text engine measures the tab font (the 12-point application font at 0.95: 11
// points) in its heavier weight at 6.05 points per character.
class TabCtrlFixture : public testing::Test {
protected:
    TabCtrlFixture() { testApp.app().setFont(ui::Font("Fake Sans", 12, 400)); }

    // Paints the control as its window would: at the control's origin with its local rect.
    void paint(TabCtrl& tabs, float scale = 1.0f) {
        RecordingPainter recorder(scale);
        tabs.draw(recorder.painter(), tabs.localRect());
    }

    ScopedFakePainting painting;
    UiTestApp testApp;
};

} // namespace kvtest
