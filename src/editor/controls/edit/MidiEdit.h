#pragma once

#include "core/app/Signal.h"
#include "core/app/Timer.h"
#include "core/music/VarPointer.h"
#include "editor/controls/ctrls/IPanelLauncher.h"
#include "editor/controls/ctrls/MidiCtrl.h"
#include "editor/controls/panel/IValueHolder.h"
#include "editor/controls/params/ItemInfos.h"
#include "midi/services/ParamSearch.h"
#include "ui/painting/Image.h"
#include "ui_dialogs/values/ValueChanger.h"
#include "ui_dialogs/values/ValueSteps.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Piano;
class TempoChrono;
namespace ui {
class Dialog;
} // namespace ui

// The value field of a panel: one parameter shown as text, in one of several forms chosen by
// its item: a plain field with a slider band, a combo with step arrows and a menu of values, a
// grid of radio cells, a piano view, a tap-tempo field, an image strip, a colour swatch, and a
// note-learn field that takes the next note played on the piano. A user change is clamped,
// shown, sent (a Control Change and/or a parameter change followed by a request) and reported
// to the panel, also when the value stays the same; values from the piano are only shown.
// Outside panels (no panel as client) every panel step is skipped. Main thread only.
class MidiEdit : public MidiCtrl<ui::Widget, ItemType::Edit, EditInfo>,
                 public IPanelLauncher,
                 public IValueHolder,
                 public IAddressItems {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kBlinkMs = 333;
    static constexpr int kDropDownGapMs = 50;
    static constexpr int kTapIntervals = 6;

    MidiEdit(ui::Window& window, IMidiDeviceClient* client, const EditInfo& info,
             ui::PointerService& pointer = ui::SystemPointer());
    ~MidiEdit() override;

    // Emitted with the value, then with its device data, by every setValue.
    qv::signal<int> valueSignal;
    qv::signal<int> dataSignal;
    // The time source of the drop-down's 50 ms rule and of the tap tempo; tests replace it.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    // Value in and out.
    // Shows a value without sending it; false (and nothing done) for -1.
    bool setValue(int v);
    // A user change: clamped, shown, sent and reported, also when it equals the shown value.
    void changeValue(int v);
    void changeToDefaultValue();
    // Sets and sends the first item named exactly text; nothing when none is.
    void changeValueText(const std::string& text);
    // Sets and sends the value the device data stands for; nothing for -1 or unknown data.
    void changeData(int data);
    // Shows the value the device data stands for; false when it stands for none.
    bool setData(int data);
    // The device data of the current value; -1 for none.
    int getData() const;
    // The name of item index; empty without an item table or outside it.
    std::string itemText(int index) const;
    // Sends the current value to the piano.
    void updateSynth();
    void updateDisplay();
    // Binds an outside integer of width bytes that receives every value the user sets; a bound
    // one is shown at once, none forgets the value.
    void setVariable(void* pointer, int width);

    // The value list.
    // Replaces the item table (when not empty) and the range; max -1 takes the largest value
    // the table or the parameter's size allows. A value outside the range becomes unset.
    void setItems(const std::string& table, int min, int max);
    // The values become the texts, numbered from 0.
    void setItemList(const std::vector<std::string>& texts);
    // The values become the decimal numbers min..max, shown with the unit text.
    void setRange(int min, int max, const std::string& metric);
    // The items text replaces the value list when the parameter lies at the address.
    void setAddressItems(uint32_t address, const std::string& items) override;

    std::vector<int> heldValues() const override { return {m_value}; }
    void sendHeldValues(const std::vector<int>& values) override;

    // Input.
    // Pops up the menu of all values at the field; ignored within 50 ms of the last menu.
    void dropDown();
    void asyncDropDown();
    void syncDropDown();
    // A left press on a combo: a step on its arrow column, else the menu.
    void arrowOrDropDown(ui::Point point);
    void startWaiting();
    void stopWaiting();
    void stopDragging();
    // The end of a type-ahead: the typed text parsed and taken when it lies in the range.
    void onTextEntry();
    // A press of Return or Enter on a tempo field.
    void tapTempo();
    // The controller handling of a short message (Reset All Controllers, the own controller).
    void onController(MidiMessage message);
    // Brings the open sub-panel dialog to the front, or opens the item's section in a new one
    // (for a section chosen by the value: nothing while the value is unset or shows "off").
    void showPanelDlg() override;
    // What the search dialog reads and writes back: the item table and range, the data and its
    // change; the write-back does nothing once the control has gone.
    ValueSearchRequest searchRequest() const;

    // Geometry, in the control's own coordinates.
    // The scaled metric k of the control.
    int metric(int k) const;
    ui::Rect arrowRect() const;
    ui::Rect sliderRect() const;
    ui::Rect pianoRect() const;
    // The radio cell under the point; -1 for none.
    int radioCellAt(ui::Point point) const;
    // The number of values of the range, 0 for an empty one.
    int valueCount() const;
    // Refreshes the tip: the value text when it does not fit, unless the item has a fixed tip.
    void updateTooltip();

    int value() const { return m_value; }
    int dragMode() const { return m_dragMode; }
    int pressedArrow() const { return m_pressedArrow; }
    bool waiting() const { return m_waiting; }
    bool blinkOn() const { return m_blinkOn; }
    const std::string& typedText() const { return m_typeAhead.text(); }
    const ui::Image& stripImage() const { return m_stripImage; }
    ui::Dialog* subPanel() const { return m_subPanel.get(); }
    Piano* pianoModel() const { return m_pianoModel.get(); }
    TempoChrono* tapMeter() const { return m_tapMeter.get(); }
    const std::vector<ui::Rect>& radioCells() const { return m_radioCells; }
    std::vector<ui::Rect>& radioCells() { return m_radioCells; }
    Clock::time_point lastDropDown() const { return m_lastDropDown; }
    // Tests fire the timers through these instead of waiting.
    Timer& typeAheadTimer() { return m_typeAhead.timer(); }
    Timer& blinkTimer() { return m_blinkTimer; }

    void MidiReceive() override;
    using MidiClient::onReceive;
    using MidiClient::onSend;
    void onSend(MidiOutPort& port, MidiMessage message) override;
    void onReceive(MidiInPort& port, MidiMessage message) override;
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void setParamsIter(const Iter& iter) override;
    void resetValues() override;
    void performValueChange(int value, int index) override;
    int defaultWidth() const override;
    int defaultHeight() const override;
    void onSynthParamChanged(int address, int data) override;

    int accessibilityId() const override { return m_info.combo ? 4 : 8; }
    void draw(ui::Painter& painter, ui::Rect rect) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseMove(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;
    void onMouseWheel(const MouseEvent& event) override;
    void onKeyDown(const KeyEvent& event) override;
    void onChar(const CharEvent& event) override;
    void onKillFocus() override;

private:
    // The value the device data stands for; -1 for none.
    int dataValue(int data) const;
    // The parameter's default, else the middle of the range.
    int defaultValue() const;
    // The data of a value as the sub-panel and the signals see it.
    int valueData(int v) const;
    // Ends a note-learn wait that is on.
    void endWait();
    // The right-button release: the report, the sub-panel, the search dialog.
    void onRightRelease();
    // Runs the search dialog of the item table over the control's window.
    void showSearch();
    // A grid with at least one row and one cell.
    bool radioUsable() const;
    // The arrow, Home, End and page keys; false when the key did nothing.
    bool onNavigationKey(int key);
    // The value at x along the slider band.
    int bandValue(float x) const;
    // Drawing: the active look (enabled, panel not greyed) and the pieces of draw.
    bool isActiveLook() const;
    void drawRadio(ui::Painter& painter, ui::Rect rect);
    void drawArrows(ui::Painter& painter);
    void drawPiano(ui::Painter& painter);
    void drawSlider(ui::Painter& painter);
    void drawStrip(ui::Painter& painter, ui::Rect& room);
    void drawSwatch(ui::Painter& painter, ui::Rect& room);
    void drawValueText(ui::Painter& painter, ui::Rect room);
    // The frame of stripImage that shows the current value; empty for none.
    ui::Rect imagePortion() const;
    // The room in pixels for the value text.
    int textWidth() const;

    int m_value = -1;
    VarPointer m_variable;
    int m_dragMode = 0;
    ValueChanger m_valueChanger;
    int m_pressedArrow = 0;
    ui::Image m_stripImage;
    std::unique_ptr<ui::Dialog> m_subPanel;
    TypeAhead m_typeAhead;
    std::unique_ptr<TempoChrono> m_tapMeter;
    std::unique_ptr<Piano> m_pianoModel;
    bool m_waiting = false;
    Timer m_blinkTimer;
    bool m_blinkOn = false;
    Clock::time_point m_lastDropDown{};
    std::vector<ui::Rect> m_radioCells;
};
