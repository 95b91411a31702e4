/*
 * Puts up the programs' message boxes by passing every public function to one local MessageBox,
 * directly or through a small helper that fixes the icon and buttons. A result function selects
 * how the box runs: without one the call blocks and returns the pressed button's code, with one it
 * returns at once and the code arrives later. The bool forms reduce that code to a yes or no, and
 * choice maps it back to a button's text.
 */
#include "ui_dialogs/messages/MessageBoxes.h"

#include "core/files/Files.h"
#include "core/text/Format.h"
#include "ui_dialogs/messages/MessageDlg.h"

#include <optional>
#include <utility>

namespace ui {
namespace {

int MessageBox(WindowId__* parent, const std::string& message, const std::string& title,
               std::optional<int> standard, MBIcon icon, std::vector<MBButton> extra,
               MessageResultFunction result) {
    if (result) {
        // The dialog must outlive this call, so it is created on the heap and set to delete itself
        // before it is shown. The 0 returned here is not an answer; that goes to the result
        // function.
        auto* dialog = new MessageDlg(message, title, standard, icon, std::move(extra), parent);
        dialog->setAutoDelete();
        dialog->beginModal(std::move(result));
        return 0;
    }
    MessageDlg dialog(message, title, standard, icon, std::move(extra), parent);
    return dialog.doModal();
}

void okImpl(MBIcon icon, const std::string& message, const std::string& title, WindowId__* parent) {
    MessageBox(parent, message, title, ModalOk, icon, {}, {});
}

int promptImpl(int standard, const std::string& message, const std::string& title,
               WindowId__* parent, MessageResultFunction result) {
    return MessageBox(parent, message, title, standard, QuestionIcon(title, message), {},
                      std::move(result));
}

int promptSaveImpl(const std::string& path, const std::string& title, WindowId__* parent,
                   MessageResultFunction result) {
    // Only the file name appears in the question, not the folders leading to it.
    const std::string message = qv::sprintf(
        "Save changes to %s?\nYour changes will be lost if you don't save.", GetFileName(path));
    // The buttons have their own captions, so no standard set is passed, but they return the usual
    // Yes, No and Cancel codes. Callers can treat the answer like that of yesNoCancel.
    return MessageBox(parent, message, title, std::nullopt, MBIconWarning,
                      {{MBResultYes, "Save"}, {MBResultNo, "Don't Save"}, {ModalCancel, "Cancel"}},
                      std::move(result));
}

constexpr int kOkCancel = int(ModalOk) | int(ModalCancel);
// Button codes are single bits, so a set is their sum: Yes 4 and No 8 give 12, and Cancel 2 makes
// it 14.
constexpr int kYesNo = MBResultYes | MBResultNo;
constexpr int kYesNoCancel = kYesNo | int(ModalCancel);

} // namespace

void info(const std::string& message, const std::string& title, WindowId__* parent) {
    okImpl(MBIconInfo, message, title, parent);
}

void warning(const std::string& message, const std::string& title, WindowId__* parent) {
    okImpl(MBIconWarning, message, title, parent);
}

void error(const std::string& message, const std::string& title, WindowId__* parent) {
    okImpl(MBIconError, message, title, parent);
}

bool okCancel(const std::string& message, const std::string& title, WindowId__* parent) {
    // Any result other than OK counts as a refusal, including a box that was closed without
    // pressing a button.
    return promptImpl(kOkCancel, message, title, parent, {}) == ModalOk;
}

void okCancel(const std::string& message, MessageResultFunction result, const std::string& title,
              WindowId__* parent) {
    // The function must not be empty: the box would then run modally and its answer would be
    // dropped here.
    promptImpl(kOkCancel, message, title, parent, std::move(result));
}

bool yesNo(const std::string& message, const std::string& title, WindowId__* parent) {
    return promptImpl(kYesNo, message, title, parent, {}) == MBResultYes;
}

void yesNo(const std::string& message, MessageResultFunction result, const std::string& title,
           WindowId__* parent) {
    promptImpl(kYesNo, message, title, parent, std::move(result));
}

int yesNoCancel(const std::string& message, const std::string& title, WindowId__* parent) {
    // The code is returned as it is, because a bool could not tell No from Cancel.
    return promptImpl(kYesNoCancel, message, title, parent, {});
}

void yesNoCancel(const std::string& message, MessageResultFunction result, const std::string& title,
                 WindowId__* parent) {
    promptImpl(kYesNoCancel, message, title, parent, std::move(result));
}

int promptSave(const std::string& path, const std::string& title, WindowId__* parent) {
    return promptSaveImpl(path, title, parent, {});
}

void promptSave(const std::string& path, MessageResultFunction result, const std::string& title,
                WindowId__* parent) {
    promptSaveImpl(path, title, parent, std::move(result));
}

std::string choice(const std::string& message, const std::string& title,
                   const std::vector<std::string>& buttons, WindowId__* parent) {
    std::vector<MBButton> extra;
    // Codes run upwards from MBResultFirstChoice in the order of the texts, so the third button
    // returns MBResultFirstChoice + 2 and the subtraction below gives index 2.
    for (size_t i = 0; i < buttons.size(); ++i)
        extra.push_back({MBResultFirstChoice + int(i), buttons[i]});
    const int result =
        MessageBox(parent, message, title, std::nullopt, MBIconNone, std::move(extra), {});
    // Closing the box ends it with Cancel, which names none of the buttons.
    const int index = result - MBResultFirstChoice;
    // The sign is tested first, since the cast would turn a negative index into a huge number.
    // With no buttons given, every result ends here.
    if (index < 0 || static_cast<size_t>(index) >= buttons.size())
        return {};
    // Two buttons with equal texts cannot be told apart by the caller, and a button with an empty
    // text looks like a closed box.
    return buttons[size_t(index)];
}

} // namespace ui
