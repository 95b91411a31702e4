#include "editor/controls/menus/BankMenu.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "midi/services/ParamSearch.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui/services/SystemServices.h"
#include "ui/windows/Window.h"

namespace {

// The scaled metric of the arrow area's width.
constexpr ui::Scaler::UixMetrics kPatchArrowMetric{9};

} // namespace

Patch MidiPatchEdit::stepped(Step step) const {
    // The bank steps of an empty set would make up a bank that no device has.
    if (m_bank_set.empty())
        return Patch(Patch::kNone);
    switch (step) {
    case Step::Next:
        return m_bank_set.nextPatch(m_patch);
    case Step::Prev:
        return m_bank_set.prevPatch(m_patch);
    case Step::FirstOfBank:
        return m_bank_set.firstPatchOfBank(m_patch.bank());
    case Step::LastOfBank:
        return m_bank_set.lastPatchOfBank(m_patch.bank());
    case Step::PrevBank:
        return m_bank_set.patchOfPrevBank(m_patch);
    case Step::NextBank:
        return m_bank_set.patchOfNextBank(m_patch);
    }
    return m_patch;
}

void MidiPatchEdit::dropDown(bool byCategory) {
    if (!m_dropGate.open(now()))
        return;
    m_bank_set.sync();
    ui::Window* window = parent();
    if (window == nullptr)
        return;
    BankMenu::NameFunction names;
    if (m_info.patchName)
        names = [names = m_info.patchName](Patch patch) { return names(int(uint32_t(patch))); };
    const ui::Point at = toScreen(ui::GetMenuPos(localRect()));
    // The menu runs a nested loop, in which the panel may go and take the selector with it.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    const Patch chosen = BankMenu::getPatch(*window, at, device(), m_bank_set, m_patch, byCategory,
                                            m_info.category_section, std::move(names));
    if (alive.expired())
        return;
    if (chosen != Patch::kNone) {
        showAndSend(chosen, SendMethod::Normal);
        if (alive.expired())
            return;
    }
    // The click that closed the menu must not open it again.
    m_dropGate.stamp(now());
}

void MidiPatchEdit::asyncDropDown(bool byCategory) {
    if (CoreApp* app = CoreApp::instance())
        app->post(m_ctrlAlive.guard([this, byCategory] { dropDown(byCategory); }));
}

void MidiPatchEdit::syncDropDown(bool byCategory) {
    dropDown(byCategory);
}

void MidiPatchEdit::arrowOrDropDown(ui::Point point, bool byCategory) {
    const ui::Rect r = localRect();
    const float right = r.x + r.width;
    const float left = right - float(uixMetric(kPatchArrowMetric));
    const bool inArrows =
        point.x >= left && point.x <= right && point.y >= r.y && point.y <= r.y + r.height;
    if (!inArrows) {
        dropDown(byCategory);
        return;
    }
    if (isDeleted())
        return;
    // The lower half steps forward, the upper half back; the release sends.
    if (point.y > r.y + r.height / 2) {
        m_arrow = 1;
        setPatch(stepped(Step::Next));
    } else {
        m_arrow = 2;
        setPatch(stepped(Step::Prev));
    }
    showTip();
    invalidate();
}

PatchSearchRequest MidiPatchEdit::searchRequest() {
    PatchSearchRequest request;
    request.device = device();
    request.title = m_info.title;
    request.banks = &m_bank_set;
    request.patch = m_patch;
    request.changePatch = [this, alive = m_ctrlAlive.watch()](Patch patch, SendMethod method) {
        if (!alive.expired())
            changePatch(patch, method);
    };
    return request;
}

void MidiPatchEdit::browse() {
    if (m_info.disable_browse) {
        m_browse();
        return;
    }
    // The dialog reads the banks while its loop runs, in which this selector may go: it gets
    // a copy of the list that lives on this call's stack until the dialog has closed. The
    // banks themselves belong to the device.
    BankSet banks;
    banks.m_bankList = m_bank_set.m_bankList;
    banks.m_texts = m_bank_set.m_texts;
    PatchSearchRequest request = searchRequest();
    request.banks = &banks;
    ShowPatchSearch(request, parent() != nullptr ? parent()->windowId() : nullptr);
}

void MidiPatchEdit::onMouseDown(const MouseEvent& event) {
    switch (event.button) {
    case 1:
        arrowOrDropDown({float(event.x), float(event.y)}, ui::KeyboardState().shift());
        break;
    case 8:
        showAndSend(stepped(Step::Next), SendMethod::Normal);
        break;
    case 16:
        showAndSend(stepped(Step::Prev), SendMethod::Normal);
        break;
    default:
        break;
    }
}

void MidiPatchEdit::onMouseDoubleClick(const MouseEvent& event) {
    onMouseDown(event);
}

void MidiPatchEdit::onMouseUp(const MouseEvent& event) {
    if (m_arrow != 0) {
        const std::weak_ptr<char> alive = m_ctrlAlive.watch();
        updateSynth(SendMethod::Normal);
        if (alive.expired())
            return;
    }
    m_arrow = 0;
    invalidate();
    if (event.button == 2)
        browse();
}

void MidiPatchEdit::onMouseWheel(const MouseEvent& event) {
    setFocused();
    if (event.delta < 0)
        showAndSend(stepped(Step::Next), SendMethod::Normal);
    else if (event.delta > 0)
        showAndSend(stepped(Step::Prev), SendMethod::Normal);
}

void MidiPatchEdit::onKeyDown(const KeyEvent& event) {
    const ui::KeyboardState keys;
    if (event.key == ui::Key_Down && keys.alt()) {
        dropDown(keys.shift());
        return;
    }
    if (event.key == 'C' && keys.ctrl()) {
        // The name alone: the bank before the first ':' is left out.
        const std::string& shown = text();
        const size_t colon = shown.find(':');
        CopyToClipboard(colon == std::string::npos ? shown : shown.substr(colon + 1));
        return;
    }
    if (!keys.none())
        return;
    Step step;
    switch (event.key) {
    case '+':
    case ui::Key_Right:
    case ui::Key_Down:
        step = Step::Next;
        break;
    case '-':
    case ui::Key_Left:
    case ui::Key_Up:
        step = Step::Prev;
        break;
    case ui::Key_Home:
        step = Step::FirstOfBank;
        break;
    case ui::Key_End:
        step = Step::LastOfBank;
        break;
    case ui::Key_PageUp:
        step = Step::PrevBank;
        break;
    case ui::Key_PageDown:
        step = Step::NextBank;
        break;
    case ui::Key_Return:
    case ui::Key_Enter:
        event.handled = true;
        browse();
        return;
    default:
        return;
    }
    // A held key walks on screen; the release sends the last patch.
    setPatch(stepped(step));
    m_key_step = true;
}

void MidiPatchEdit::onKeyUp(const KeyEvent& /*event*/) {
    const bool send = m_key_step;
    m_key_step = false;
    if (send)
        updateSynth(SendMethod::Normal);
}
