// The mouse, the wheel and the keys of the edit control.
#include "core/app/CoreApp.h"
#include "core/music/TempoChrono.h"
#include "editor/controls/ctrls/Piano.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/menus/ParamMenu.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui/windows/Window.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kKeyF2 = ui::Key_F1 + 1;
constexpr int kKeySpace = 0x20;
// A band narrower than this is treated as having no width, which keeps bandValue from dividing by
// zero.
constexpr float kNarrowestBand = 1.1920929e-7f;

bool Contains(const ui::Rect& r, ui::Point p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

} // namespace

void MidiEdit::startWaiting() {
    // Stops a blink already running, so a repeated start begins a full period with the light off.
    endWait();
    m_waiting = true;
    m_blinkTimer.start(kBlinkMs);
    m_blinkOn = false;
    invalidate();
}

void MidiEdit::stopWaiting() {
    endWait();
}

void MidiEdit::stopDragging() {
    // Only mode 1 has started the value changer; a mode 2 drag works from the pointer position and
    // has nothing to stop.
    if (m_dragMode == 1)
        m_valueChanger.stop();
    m_dragMode = 0;
}

// A band from x 10 with width 100 over 0..127 maps x 60 to 0.5 * 127 = 63.5, cut to 63. A band
// without width gives the maximum. Positions beyond the ends give values outside the range, which
// changeValue clamps.
int MidiEdit::bandValue(float x) const {
    const ui::Rect band = sliderRect();
    const double t = band.width < kNarrowestBand ? 1.0 : double(x - band.x) / band.width;
    const double v = std::trunc(m_info.min + (double(m_info.max) - m_info.min) * t);
    // Far outside the band the value only needs to land beyond the end it clamps to.
    if (v < double(INT_MIN))
        return INT_MIN;
    if (v > double(INT_MAX))
        return INT_MAX;
    // Converting a double outside the int range is undefined in C++, hence the two checks before
    // this cast.
    return int(v);
}

void MidiEdit::onMouseDown(const MouseEvent& event) {
    endWait();
    const ui::MouseState buttons;
    // Left and right held together, or the middle button, restore the default, whichever button
    // raised this event.
    if ((buttons.lbutton() && buttons.rbutton()) || buttons.mbutton()) {
        changeToDefaultValue();
        return;
    }
    const ui::Point point{float(event.x), float(event.y)};
    // A change runs the value signals and the sends, which may take the control away.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    switch (event.button) {
    case 1:
        if (m_info.radio) {
            const int cell = radioCellAt(point);
            if (cell != -1)
                changeValue(m_info.min + cell);
        } else if (m_info.combo) {
            arrowOrDropDown(point);
        } else if (m_pianoModel && Contains(pianoRect(), point)) {
            changeValue(m_pianoModel->hitTest(pianoRect(), point));
            if (!alive.expired())
                m_dragMode = 2;
        } else if (!m_pianoModel && [&] {
                       // The band also reacts a little outside its edges: at scale 1.5 up to 1
                       // unit above and 3 below.
                       const ui::Rect band = sliderRect();
                       const float u = scaleUIX();
                       return point.x >= band.x && point.x <= band.x + band.width &&
                              point.y >= band.y - std::trunc(u) &&
                              point.y <= band.y + band.height + std::trunc(2 * u);
                   }()) {
            changeValue(bandValue(point.x));
            if (!alive.expired())
                m_dragMode = 2;
        } else {
            // The press itself changes nothing here; onMouseMove then takes each value from the
            // changer, relative to the value at the start.
            m_dragMode = 1;
            m_valueChanger.start(m_value, m_info.min, m_info.max, ui::Horizontal, defaultValue());
        }
        break;
    case 2:
        if (m_info.note || m_info.velocity)
            startWaiting();
        break;
    case 8:
    case 16:
        // A combo's list runs downwards: its back button moves down it.
        changeValue(StepTarget(m_value, (event.button == 16) != m_info.combo));
        break;
    default:
        break;
    }
}

void MidiEdit::arrowOrDropDown(ui::Point point) {
    const ui::Rect column = arrowRect();
    if (!Contains(column, point)) {
        dropDown();
        return;
    }
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    // The lower arrow moves down the list, to the higher value, also while nothing is set. The
    // upper one needs a value to step back from.
    if (point.y > column.height / 2) {
        m_pressedArrow = 1;
        changeValue(StepTarget(m_value, true));
    } else {
        m_pressedArrow = 2;
        if (m_value != -1)
            changeValue(StepTarget(m_value, false));
    }
    // Needed even when no value changed, because the pressed arrow must show.
    if (!alive.expired())
        invalidate();
}

void MidiEdit::dropDown() {
    if (now() - m_lastDropDown < std::chrono::milliseconds(kDropDownGapMs))
        return;
    const ui::Point at = toScreen(ui::GetMenuPos(localRect()));
    // The menu runs a nested loop, in which the panel may go and take the control with it.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    const int chosen = ParamMenu::getValue(*parent(), at, m_info, m_value);
    if (alive.expired())
        return;
    if (chosen != -1) {
        changeValue(chosen);
        if (alive.expired())
            return;
    }
    // Taken after the menu has closed, not when it opened, so a press arriving right after the
    // close does not open it again. It is also set when nothing was chosen.
    m_lastDropDown = now();
}

void MidiEdit::asyncDropDown() {
    // Posting lets the calling handler finish before the menu's nested loop starts.
    if (CoreApp* app = CoreApp::instance())
        app->post(m_ctrlAlive.guard([this] { dropDown(); }));
}

void MidiEdit::syncDropDown() {
    dropDown();
}

void MidiEdit::onMouseMove(const MouseEvent& event) {
    const ui::Point point{float(event.x), float(event.y)};
    // Mode 2 works out the value afresh from each pointer position, while mode 1 asks the changer.
    // With mode 0 a move does nothing.
    if (m_dragMode == 2) {
        if (m_pianoModel)
            changeValue(m_pianoModel->hitTest(pianoRect(), point));
        else
            changeValue(bandValue(point.x));
    } else if (m_dragMode == 1) {
        changeValue(m_valueChanger.move());
    }
}

void MidiEdit::onMouseUp(const MouseEvent& event) {
    if (m_info.combo) {
        m_pressedArrow = 0;
        invalidate();
    } else {
        stopDragging();
    }
    // Kept last, after the drag has ended: the panel or dialog called here runs other code, and no
    // member is touched afterwards.
    if (event.button == 2)
        onRightRelease();
}

// The first match wins: the item's own right-click report, then its section, then the search. The
// report carries index 1, which tells it from a value change, reported with index 0.
void MidiEdit::onRightRelease() {
    if (m_info.right_click) {
        if (ICtrlPanel* p = panel())
            p->onValueChanged(this, 0, 1);
    } else if (!m_info.section.empty()) {
        showPanelDlg();
    } else if (m_info.combo && m_info.hasItems()) {
        showSearch();
    }
}

void MidiEdit::onMouseDoubleClick(const MouseEvent& event) {
    // On a combo the second click of a quick pair counts as a normal press, so fast clicks on an
    // arrow each make a step.
    if (!m_info.combo && event.button == 1)
        changeToDefaultValue();
    else
        onMouseDown(event);
}

void MidiEdit::onMouseWheel(const MouseEvent& event) {
    setFocused();
    // A combo's list runs downwards, so the sign is turned round. Only the sign matters: one event
    // makes one step, however large its delta.
    const int d = m_info.combo ? -event.delta : event.delta;
    if (d != 0)
        changeValue(StepTarget(m_value, d > 0));
}

void MidiEdit::onKillFocus() {
    endWait();
    stopDragging();
}

// Guards the divisions in onKeyDown, where radio_rows and the number of values are divisors.
bool MidiEdit::radioUsable() const {
    return m_info.radio_rows >= 1 && valueCount() >= 1;
}

// The order matters: note-learn keys come first, then Alt+Down, and only then are keys with a
// modifier turned away. Radio rows precede the general navigation, which would otherwise take Up
// and Down as single steps.
void MidiEdit::onKeyDown(const KeyEvent& event) {
    const int key = event.key;
    if (m_info.note || m_info.velocity) {
        if (key == kKeyF2) {
            startWaiting();
            return;
        }
        if (key == ui::Key_Escape) {
            // Escape is marked handled only when it cancelled a wait; otherwise it is left
            // unclaimed.
            if (m_waiting) {
                endWait();
                event.handled = true;
            }
            return;
        }
    }
    const ui::KeyboardState keys;
    if (m_info.combo && keys.alt() && key == ui::Key_Down) {
        dropDown();
        return;
    }
    if (!keys.none())
        return;
    // A grid without rows or cells has nothing to move through.
    if (m_info.radio && !radioUsable())
        return;
    if (m_info.radio && (key == ui::Key_Up || key == ui::Key_Down)) {
        // Rounds up, so the last row may be short: 10 values in 3 rows give 9 / 3 + 1 = 4 columns,
        // and Down moves from value 2 to 6.
        const int columns = (valueCount() - 1) / m_info.radio_rows + 1;
        // Worked out in 64 bits: a grid at either end of the int has no row beyond it.
        const int64_t v = int64_t(m_value) + (key == ui::Key_Down ? columns : -columns);
        if (v >= m_info.min && v <= m_info.max)
            changeValue(int(v));
        return;
    }
    if (onNavigationKey(key))
        return;
    if (m_tapMeter) {
        if (key == ui::Key_Return || key == ui::Key_Enter) {
            tapTempo();
            event.handled = true;
            return;
        }
        // Any other key that gets this far breaks off the series of taps; Escape also asks the
        // device for its value again.
        m_tapMeter->reset();
        if (key == ui::Key_Escape) {
            requestParam(m_info);
            event.handled = true;
            return;
        }
    }
    if (m_info.radio && key == kKeySpace) {
        const int n = valueCount();
        // In 64 bits: a shown value outside the range may lie further from min than an int holds.
        const int64_t index = int64_t(m_value) - m_info.min;
        // Space walks through the cells and wraps: in 0..3, value 3 gives (3 + 1) % 4 = 0. A value
        // outside the range starts again at the minimum.
        changeValue(index >= 0 && index < n ? int(m_info.min + (index + 1) % n) : m_info.min);
    }
}

bool MidiEdit::onNavigationKey(int key) {
    const bool combo = m_info.combo;
    switch (key) {
    case ui::Key_Left:
    case ui::Key_Right:
        changeValue(StepTarget(m_value, key == ui::Key_Right));
        return true;
    case ui::Key_Up:
    case ui::Key_Down:
        // Up raises a plain field but lowers a combo, whose smaller values stand higher in the
        // list; Home, End and the page keys turn round in the same way.
        changeValue(StepTarget(m_value, (key == ui::Key_Up) != combo));
        return true;
    case ui::Key_Home:
        changeValue(combo ? m_info.min : m_info.max);
        return true;
    case ui::Key_End:
        changeValue(combo ? m_info.max : m_info.min);
        return true;
    case ui::Key_PageUp:
    case ui::Key_PageDown: {
        const bool upwards = (key == ui::Key_PageUp) != combo;
        // Already at that end: false hands the key back to onKeyDown, unlike the step keys, which
        // count as used even when the value cannot move.
        if (m_value == (upwards ? m_info.max : m_info.min))
            return false;
        changeValue(RangePageTarget(m_value, m_info.min, m_info.max, upwards));
        return true;
    }
    default:
        return false;
    }
}

void MidiEdit::onChar(const CharEvent& event) {
    // Takes printable ASCII only, so the characters of Return, Escape and Backspace stay out of
    // the typed text.
    if (event.ch < 0x20 || event.ch > 0x7E)
        return;
    m_typeAhead.add(event.ch);
}

void MidiEdit::onTextEntry() {
    const std::string text = m_typeAhead.take();
    if (text.empty())
        return;
    const int v = m_info.parseText(text, m_info.numbers < 0);
    // Typed values outside the range are dropped, not clamped: in 0..127, typing 200 changes
    // nothing, although changeValue alone would make it 127.
    if (v >= m_info.min && v <= m_info.max)
        changeValue(v);
}

void MidiEdit::tapTempo() {
    const double bpm = m_tapMeter->instant_tempo(now());
    // 30 beats a minute means two seconds between taps; a slower tap starts a new series below.
    if (bpm >= 30) {
        const double r = std::round(m_tapMeter->average_tempo());
        // The average is rounded to whole beats before scaling: 120.4 with a divide of 10 becomes
        // 1200, not 1204.
        changeValue(int(std::trunc(double(m_info.divide) * r)));
        return;
    }
    m_value = -1;
    updateDisplay();
    invalidate();
    m_tapMeter->reset();
    // The reset forgot this tap too, so it is entered again as the first of the new series; the
    // next tap then has something to measure from.
    m_tapMeter->instant_tempo(now());
}
