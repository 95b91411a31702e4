#include "editor/controls/keyboard/KeyboardDlg.h"

#include "core/app/CoreApp.h"
#include "core/music/NoteNames.h"
#include "editor/controls/ctrls/PianoCtrl.h"
#include "editor/controls/keyboard/KeyboardBar.h"
#include "editor/controls/keyboard/PhraseFile.h"
#include "midi/device/MidiDevice.h"
#include "ui/input/Events.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/painting/Painter.h"
#include "ui/services/Screens.h"
#include "ui/themes/ColorSettings.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/geometry/WindowGeometry.h"

#include <algorithm>

namespace {

constexpr float kBlackKeyFactor = 3.85f;
// The toolkit's standard control height among the fixed metrics.
constexpr ui::Scaler::Metrics kControlHeightMetric{8};
constexpr int kIdleMs = 100;
// Screen units between the parent's frame and the dialog's default place below it.
constexpr float kBelowParent = 16;
// UI units of the recorder strip.
constexpr int kButtonSide = 27;
constexpr int kBarMargin = 4;
constexpr int kButtonGap = 1;
constexpr int kLabelGap = 14;
constexpr int kKeyVelocity = 100;
constexpr int kSpaceKey = 32;
constexpr int kStarKey = 42;

ui::Button* NewRecorderButton(ui::Window& window, const std::string& icon, const std::string& tip) {
    auto* button = new ui::Button("", window);
    button->setFlat(true);
    button->setCheckable(true);
    button->setIcon(icon);
    button->setTip(tip);
    return button;
}

void AddSpace(ui::BoxLayout& layout, ui::Window& window, int units) {
    layout.addFixed(new ui::SpacerItem(window), units);
}

// The first place of a dialog of that height: below the parent's frame, left edges aligned; a
// dialog without parent counts from an empty frame. Below a parent that reaches the bottom of
// its screen the point lies on no screen, where the dialog would be centred over the parent:
// it goes as low as it fits on the parent's screen instead, as below a parent a little shorter.
ui::Point BelowParent(WindowId__* parent, float height) {
    const ui::Rect frame = parent != nullptr ? GetWindowRect(parent) : ui::Rect{};
    ui::Point below{frame.x, frame.y + frame.height + kBelowParent};
    if (parent == nullptr || !IsPointOffScreen(below))
        return below;
    const ui::Rect area = GetWorkspaceRect(parent);
    below.y = std::max(area.y, area.y + area.height - height);
    return below;
}

} // namespace

KeyboardDlg::KeyboardDlg(MidiDevice* device, WindowId__* parent, bool recorder)
    : ui::Dialog("MIDI Keyboard", parent), MidiDeviceClient(device), m_recorder(recorder),
      m_phrasePath(PhraseFilePath()) {
    const int whiteWidth = int(float(getMetric(kControlHeightMetric)) * 0.5f);
    m_piano = new PianoCtrl(whiteWidth, kBlackKeyFactor, *this);
    connect(m_piano->noteSignal, [this](int key, int velocity) { onNote(key, velocity); });
    if (m_recorder) {
        if (device != nullptr) {
            m_sink.emplace(*device);
            m_phrase.m_device = &*m_sink;
        }
        // A missing or damaged file leaves the phrase empty.
        if (!m_phrasePath.empty())
            m_phrase.fromFile(m_phrasePath);
        m_recordButton = NewRecorderButton(*this, "symbol:record", "Record (*)");
        m_playButton = NewRecorderButton(*this, "symbol:play", "Play (Space)");
        m_status = new ui::Label(*this);
        connect(m_recordButton->clickSignal, [this] { record(); });
        connect(m_playButton->clickSignal, [this] { play(); });
    }
    // A phrase that no file gave a time signature records in the document's 4/4, so that its
    // loop can be rounded to whole bars.
    if (m_phrase.m_ticksPerBeat < 0)
        m_phrase.setSignature(m_phrase.m_numerator, m_phrase.m_denominator);
    buildLayout();
    PersistWindowPos(*this, "Keyboard", BelowParent(parentWindowId(), windowRect().height));
    if (m_recorder)
        startIdle(kIdleMs);
}

KeyboardDlg::~KeyboardDlg() {
    stopIdle();
    m_phrase.stop();
    if (m_phrasePath.empty() || m_phrase.toFile(m_phrasePath))
        return;
    // The box may run a nested loop, which must not run inside this destruction: it is shown
    // from the main loop, with the message made now.
    const std::string message = m_phrase.docErrorMessage(m_phrasePath);
    if (CoreApp* app = CoreApp::instance())
        app->post([message] { Document::showErrorBox(message); });
}

void KeyboardDlg::buildLayout() {
    auto* root = new ui::VLayout(this);
    if (m_recorder) {
        auto* bar = new ui::DrawableCtrl<ui::CompositeWidget>(*this);
        bar->drawFunction = [this](ui::Painter& painter, ui::Rect rect) {
            PaintKeyboardBar(painter, rect, colorSettings().buttonColor(), painter.lineWidth());
        };
        bar->setWidgetLayout(buildRecorderBar());
        root->addFixed(bar, ui::dynHeight(bar));
    }
    root->addFixed(m_piano, ui::dynHeight(m_piano));
    setWindowLayout(root);
    setClientSizeFixed();
}

ui::BoxLayout* KeyboardDlg::buildRecorderBar() {
    auto* row = new ui::HLayout(this);
    AddSpace(*row, *this, kBarMargin);
    row->addFixed(m_recordButton, kButtonSide);
    AddSpace(*row, *this, kButtonGap);
    row->addFixed(m_playButton, kButtonSide);
    AddSpace(*row, *this, kLabelGap);
    row->addExpanded(ui::AsLayoutItem(m_status), ui::Stretch(1));
    auto* column = new ui::VLayout(this);
    AddSpace(*column, *this, kBarMargin);
    column->addFixed(row, kButtonSide);
    AddSpace(*column, *this, kBarMargin);
    return column;
}

void KeyboardDlg::onNote(int key, int velocity) {
    MidiDevice* dev = device();
    if (dev == nullptr)
        return;
    if (dev->hasRec8()) {
        for (int channel = 0; channel < 8; ++channel)
            dev->MidiOut.sendNote(key, velocity, channel);
    } else {
        dev->MidiOut.sendNote(key, velocity, dev->rcvChannel());
    }
}

void KeyboardDlg::onKeyDown(const KeyEvent& event) {
    if (event.repeat <= 1) {
        const int note = KeyToNote(event.key);
        if (note >= 0) {
            if (m_piano->piano().keyVelocity(note) > 0) {
                m_piano->piano().setKeyVelocity(note, 0);
                m_piano->noteSignal(note, 0);
            }
            m_piano->piano().setKeyVelocity(note, kKeyVelocity);
            m_piano->noteSignal(note, kKeyVelocity);
            m_piano->invalidate();
            event.handled = true;
        }
    }
    onKeyPress(event.key);
    if (event.key == kSpaceKey || event.key == kStarKey)
        event.handled = true;
    if (!event.handled)
        ui::Dialog::onKeyDown(event);
}

void KeyboardDlg::onKeyUp(const KeyEvent& event) {
    const int note = KeyToNote(event.key);
    if (event.repeat <= 1 && note >= 0 && m_piano->piano().keyVelocity(note) > 0) {
        m_piano->piano().setKeyVelocity(note, 0);
        m_piano->noteSignal(note, 0);
        m_piano->invalidate();
        event.handled = true;
        return;
    }
    ui::Dialog::onKeyUp(event);
}

void KeyboardDlg::onKeyPress(int key) {
    if (key == kSpaceKey) {
        play();
    } else if (key == kStarKey) {
        m_phrase.stop();
        m_playMode = false;
        m_recArmed = !m_recArmed;
    }
}

void KeyboardDlg::updateNotes(MidiMessage message) {
    const int status = message.status() & 0xF0;
    const int key = message.data1();
    if (status == 0x80 || (status == 0x90 && message.data2() == 0)) {
        releaseKey(key);
    } else if (status == 0x90) {
        pressKey(key, message.data2());
    } else if (status == 0xB0 && (key == 123 || key == 120)) {
        clearKeys();
    }
}

void KeyboardDlg::onMessage(MidiMessage message) {
    updateNotes(message);
    // What the phrase itself sends comes back here through the owner's hooks; it shows on the
    // keys but is not recorded again.
    if (m_sink && m_sink->isSending())
        return;
    if ((message.status() & 0xF0) == 0x90 && message.data2() > 0)
        recStart();
    m_phrase.recordMessage(message);
}

void KeyboardDlg::onSend(MidiOutPort& /*port*/, MidiMessage message) {
    onMessage(message);
}

void KeyboardDlg::onReceive(MidiInPort& /*port*/, MidiMessage message) {
    onMessage(message);
}

bool KeyboardDlg::canSend(MidiOutPort& /*port*/, Patch& /*patch*/, int& /*channel*/,
                          SendMethod /*method*/) {
    onPatchChange();
    return true;
}

void KeyboardDlg::onSend(MidiOutPort& /*port*/, Patch /*patch*/, int& /*channel*/) {
    onPatchChange();
}

void KeyboardDlg::onReceive(MidiInPort& /*port*/, Patch /*patch*/, int& /*channel*/) {
    onPatchChange();
}

void KeyboardDlg::onPatchChange() {
    stop();
    clearKeys();
}

bool KeyboardDlg::onCloseWindow() {
    m_phrase.stop();
    return true;
}

void KeyboardDlg::onIdle() {
    if (m_playButton != nullptr)
        m_playButton->setChecked(m_playMode);
    if (m_recordButton != nullptr)
        m_recordButton->setChecked(m_recArmed);
}

void KeyboardDlg::pressKey(int key, int velocity) {
    if (!Piano::IsKeyValid(key))
        return;
    m_piano->piano().setKeyVelocity(key, velocity);
    m_piano->invalidate();
}

void KeyboardDlg::releaseKey(int key) {
    if (!Piano::IsKeyValid(key))
        return;
    m_piano->piano().setKeyVelocity(key, 0);
    m_piano->invalidate();
}

void KeyboardDlg::clearKeys() {
    m_piano->piano().resetKeyVelocities();
    m_piano->invalidate();
}
