/*
 * Joins a name field and three buttons to the profile files of one kind, while the owner handles
 * their content through signals. Choosing a listed name runs onLoad(), which passes on the path of
 * an existing file. Saving first makes the file ready and then signals the owner; deleting is done
 * here without a signal. Both take their path from fieldFile(), so the typed text is cleaned the
 * same way each time.
 */
#include "ui_dialogs/profiles/ProfileWidget.h"

#include "core/app/CoreApp.h"
#include "core/app/ProgramArgs.h"
#include "core/files/Files.h"
#include "core/files/WriteProbe.h"
#include "core/text/Format.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/edits/EditBox.h"
#include "ui_dialogs/messages/MessageBoxes.h"

namespace {

constexpr int kIconPixels = 16;
constexpr int kButtonSize = 20;

std::string ConfigFolder() {
    CoreApp* core = CoreApp::instance();
    return core != nullptr ? core->configFolder() : std::string();
}

// The caption as a label text: ending with one ':'.
std::string CaptionText(const std::string& caption) {
    // back() needs a caption that is not empty, which buildLayout() checks first. "Profile"
    // becomes "Profile:", and "Profile:" stays as it is.
    return caption.back() == ':' ? caption : caption + ":";
}

} // namespace

ProfileWidget::ProfileWidget(const std::string& caption, const std::string& kind,
                             ui::Window& window)
    : ui::CompositeWidget(window),
      m_files(ProfileFiles::FolderFor(ConfigFolder(), AppTitle(), kind)),
      m_nameField(new EditBox(window)),
      m_clearButton(makeButton("clean.png", &ProfileWidget::onClear)),
      m_saveButton(makeButton("save.png", &ProfileWidget::onSave)),
      m_deleteButton(makeButton("delete.png", &ProfileWidget::onDelete)) {
    m_files.createFolder();
    // Read at each opening, so the list follows profiles saved or deleted a moment before.
    m_nameField->setCompleterData([this](std::string_view) { return getProfileNames(); });
    m_nameField->showArrowButton(true);
    connect(m_nameField->completed, *this, &ProfileWidget::onLoad);
    buildLayout(caption, window);
}

ProfileWidget::~ProfileWidget() = default;

ui::Button* ProfileWidget::makeButton(const std::string& icon, void (ProfileWidget::*handler)()) {
    // Runs from the constructor's initialiser list, when the later button members are not yet set,
    // so it relies only on the base class and its arguments.
    auto* button = new ui::Button("", *parent());
    button->setFlat(true);
    button->setIconWithSize(icon, kIconPixels);
    connect(button->clickSignal, *this, handler);
    return button;
}

void ProfileWidget::buildLayout(const std::string& caption, ui::Window& window) {
    auto* column = new ui::VLayout(this);
    setWidgetLayout(column);
    if (!caption.empty()) {
        m_caption = new ui::Label(CaptionText(caption), window);
        column->addVerticalLabel(m_caption);
    }
    auto* row = new ui::HLayout(this);
    row->setSpacing(2);
    // The field takes the width that the spacer and the fixed-size buttons leave over.
    row->addExpanded(ui::AsLayoutItem(m_nameField), ui::Stretch(1));
    row->addSpacer(window, 5);
    for (ui::Button* button : {m_clearButton, m_saveButton, m_deleteButton})
        row->addFixedWithSize(button, ui::DynSize(kButtonSize, kButtonSize));
    column->addFixed(row, ui::dynHeight(row));
}

std::string ProfileWidget::getFilename(const std::string& name) const {
    return m_files.fileFor(name);
}

std::string ProfileWidget::getProfileName(const std::string& path) const {
    return ProfileFiles::nameOf(path);
}

std::vector<std::string> ProfileWidget::getProfileNames() const {
    return m_files.names();
}

void ProfileWidget::setToolTips(const std::string& clearTip, const std::string& saveTip,
                                const std::string& deleteTip) {
    m_clearButton->setTip(clearTip);
    m_saveButton->setTip(saveTip);
    m_deleteButton->setTip(deleteTip);
}

void ProfileWidget::clearText() {
    // Empties the field without emitting clearRequested, so the owner can call it while handling
    // that signal.
    m_nameField->setText("");
}

void ProfileWidget::onClear() {
    // Leaves the field's text alone; whether it is emptied too is up to the owner.
    clearRequested();
}

std::string ProfileWidget::fieldFile() {
    const std::string name = m_nameField->text();
    const std::string file = getFilename(name);
    // An empty field gives an empty path without a message, so save and delete then quietly do
    // nothing.
    if (file.empty() && !name.empty())
        ui::error("Invalid profile name!");
    return file;
}

void ProfileWidget::onLoad(const std::string& name) {
    const std::string file = getFilename(name);
    if (file.empty())
        return;
    // Checked again here, since the file may have gone after the list was read.
    if (ProfileFiles::exists(file))
        profileSelected(file);
    else
        ui::error("Can't read profile!");
}

void ProfileWidget::onSave() {
    const std::string file = fieldFile();
    if (file.empty())
        return;
    if (FileExists(file) && !ui::okCancel("Replace profile?"))
        return;
    // Has to come before the signal, which promises the owner an empty new file or the untouched
    // old profile at the path.
    if (!ProfileFiles::prepare(file)) {
        ui::error(WithReason("Can't create profile!", CannotWriteFileAt(file)));
        return;
    }
    profileSaved(file);
    // Shows the name the file really has, which can differ from the typed one: leading dots, for
    // example, are gone. It is selected so that typing replaces it.
    m_nameField->setText(getProfileName(file));
    m_nameField->ctrl->selectAll();
}

void ProfileWidget::onDelete() {
    const std::string file = fieldFile();
    if (file.empty())
        return;
    // The question names the cleaned profile, because that is the file to be removed, not the text
    // as typed.
    if (!ui::okCancel(qv::sprintf("Delete profile '%s'?", getProfileName(file))))
        return;
    // A missing file counts as removed, so deleting a name that was never saved ends without an
    // error box. The field keeps its text.
    if (!ProfileFiles::remove(file))
        ui::error("Can't delete profile!");
}
