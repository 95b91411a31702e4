/*
 * A field that holds one file path and steps through the files beside it, with a folder menu and a
 * file search as other ways to choose. Mouse, wheel and keys end in selectFile, dropDown or
 * browse, and a new choice goes through setFilename, which shows the title and then reports the
 * change. That call runs events and may destroy the field, so code after it must test a watch on
 * m_ctrlAlive taken beforehand or touch no member. The folder and the extension list are read from
 * the profile on construction and written back on destruction.
 */
#include "editor/controls/file/MidiFileEdit.h"

#include "core/app/CoreApp.h"
#include "core/files/Files.h"
#include "midi/services/ParamSearch.h"
#include "ui/app/Application.h"
#include "ui/commands/FolderMenu.h"
#include "ui/commands/Menu.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui/painting/Painter.h"
#include "ui/services/SystemServices.h"
#include "ui/themes/ColorSettings.h"
#include "ui/windows/Window.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr const char* kFolderKey = "folder";
constexpr const char* kExtensionsKey = "ext";
// The scaled metrics of the arrow area's width and of the text's left inset.
constexpr ui::Scaler::UixMetrics kArrowMetric{9};
constexpr ui::Scaler::UixMetrics kInsetMetric{7};

} // namespace

// Stored extensions take precedence over those of the panel item. Without an application object
// nothing is read, and the panel item's list applies.
MidiFileEdit::MidiFileEdit(ui::Window& window, IMidiDeviceClient* client, const FileEditInfo& info)
    : MidiCtrl(window, client, info) {
    if (const CoreApp* app = CoreApp::instance()) {
        const std::string section = settingsSection(m_info.title);
        m_folder = app->readProfileString(section, kFolderKey, std::string());
        m_extensions = app->readProfileStrings(section, kExtensionsKey);
    }
    // An empty list matches no file at all: the kind the panel item names serves instead.
    if (m_extensions.empty())
        m_extensions = m_info.extensions;
    setTip(m_folder);
}

// Fields with the same title share a section, so the one destroyed last decides what is kept.
MidiFileEdit::~MidiFileEdit() {
    if (CoreApp* app = CoreApp::instance()) {
        const std::string section = settingsSection(m_info.title);
        app->writeProfileString(section, kFolderKey, m_folder);
        app->writeProfileStrings(section, kExtensionsKey, m_extensions);
    }
}

// Reading and writing both use this name; changing the prefix would orphan the stored settings.
std::string MidiFileEdit::settingsSection(const std::string& title) {
    return "MidiFileEdit_" + title;
}

void MidiFileEdit::setFilename(const std::string& path) {
    m_filename = path;
    setText(GetNiceFileTitle(path));
    // The pass paints the new title now; the events it runs may also destroy this field.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    Application::repeatProcessEvents(1, true);
    if (alive.expired())
        return;
    // Passes the member, not the argument: if the events above led to another choice, the newer
    // one is reported. Nothing follows the call, as the receiver may destroy the field too.
    m_file_changed(m_filename);
}

// Works out the target of a step without changing anything. The files are listed afresh each time,
// so added and removed files count at once. No match at all gives an empty path.
std::string MidiFileEdit::getFilename(SelectFile which) const {
    qv::vector<std::string> files;
    try {
        files = EnumFiles(GetAbsolutePath(m_filename), m_extensions, false);
    } catch (const std::runtime_error&) {
        // An unreadable folder (or a current directory that is gone) is no reason to lose the
        // choice: the step stays where it is.
        return m_filename;
    }
    if (files.empty())
        return {};
    // The current name must equal a listed path exactly; otherwise the step starts over at the
    // first file, whatever its direction.
    const auto found = std::find(files.begin(), files.end(), m_filename);
    if (found == files.end())
        return files.front();
    const size_t k = size_t(found - files.begin());
    // Steps stop at the ends and do not wrap: in a, b, c, Next from c returns c again.
    switch (which) {
    case First:
        return files.front();
    case Previous:
        return k == 0 ? files.front() : files[k - 1];
    case Next:
        return k + 1 < files.size() ? files[k + 1] : files.back();
    case Last:
        return files.back();
    }
    return files[k];
}

void MidiFileEdit::selectFile(SelectFile which) {
    const std::string path = getFilename(which);
    // At either end of the list the path is unchanged, and neither events nor a change report
    // follow. An empty path differs from a set name and so clears the choice.
    if (path != m_filename)
        setFilename(path);
}

// The menu opens at the current file, or at the stored folder when fromFolder is set or the file's
// path cannot be resolved. A cancelled menu and an unreadable folder both leave chosen empty,
// which keeps the file.
void MidiFileEdit::dropDown(bool fromFolder) {
    if (!m_dropGate.open(now()))
        return;
    std::string start = m_folder;
    if (!fromFolder) {
        try {
            start = GetAbsolutePath(m_filename);
        } catch (const std::runtime_error&) {
            start.clear();
        }
        if (start.empty())
            start = m_folder;
    }
    const ui::Point at = toScreen(ui::GetMenuPos(localRect()));
    // The menu runs a nested loop, which may destroy this field.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    std::string chosen;
    try {
        ui::FolderMenu menu;
        chosen = menu.getFilename(at, start, m_extensions, m_filename, noFilesText(start));
    } catch (const std::runtime_error&) {
        // A folder of the tree that cannot be read: no menu, and no change.
    }
    if (alive.expired())
        return;
    if (!chosen.empty()) {
        setFilename(chosen);
        if (alive.expired())
            return;
    }
    // The click that closed the menu must not open it again.
    m_dropGate.stamp(now());
}

// With no title and no folder this gives "No files".
std::string MidiFileEdit::noFilesText(const std::string& start) const {
    const std::string kind = m_info.title.empty() ? std::string("files") : to_iansi(m_info.title);
    // A file stands for its folder.
    const std::string folder = PathIsFile(start) ? GetParentPath(start) : start;
    return folder.empty() ? "No " + kind : "No " + kind + " in " + folder;
}

FileSearchRequest MidiFileEdit::searchRequest() {
    FileSearchRequest request;
    request.device = device();
    request.title = m_info.title;
    request.folder = m_folder;
    request.extensions = m_extensions;
    request.fileName = m_filename;
    // The request may outlive the field, so the callback tests the watch before it uses this.
    request.setFilename = [this, alive = m_ctrlAlive.watch()](const std::string& path) {
        if (!alive.expired())
            setFilename(path);
    };
    return request;
}

void MidiFileEdit::browse() {
    ShowFileSearch(searchRequest(), parent() != nullptr ? parent()->windowId() : nullptr);
}

// Derives the text from the path again without reporting a change, unlike setFilename.
void MidiFileEdit::updateDisplay() {
    setText(GetNiceFileTitle(m_filename));
}

void MidiFileEdit::updateTooltip() {
    setTip(m_folder);
}

// Changes where menu and search start, not the chosen file; the profile gets the new folder on
// destruction.
void MidiFileEdit::setFolder(const std::string& path) {
    m_folder = path;
    setTip(m_folder);
}

void MidiFileEdit::init() {
    // 0 is no arrow pressed, 1 the lower one (next), 2 the upper one (previous); drawArrows reads
    // it.
    m_arrow = 0;
    m_key_step = false;
}

// The strip at the right edge holds the arrows; a click elsewhere opens the menu. The exact middle
// counts as the upper half: at a height of 20, y = 10 steps back and y = 11 forward.
void MidiFileEdit::arrowOrDropDown(ui::Point point, bool fromFolder) {
    const ui::Rect r = localRect();
    const float right = r.x + r.width;
    const float left = right - float(uixMetric(kArrowMetric));
    const bool inArrows =
        point.x >= left && point.x <= right && point.y >= r.y && point.y <= r.y + r.height;
    if (!inArrows) {
        dropDown(fromFolder);
        return;
    }
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    // The lower half steps forward, the upper half back.
    if (point.y > r.y + r.height / 2) {
        // Set before the step, so that the repaint inside setFilename already shows the arrow
        // pressed.
        m_arrow = 1;
        selectFile(Next);
    } else {
        m_arrow = 2;
        selectFile(Previous);
    }
    if (!alive.expired())
        invalidate();
}

// Shift makes the menu start from the stored folder instead of the current file.
void MidiFileEdit::onMouseDown(const MouseEvent& event) {
    switch (event.button) {
    case 1:
        arrowOrDropDown({float(event.x), float(event.y)}, ui::KeyboardState().shift());
        break;
    case 8:
        selectFile(Previous);
        break;
    case 16:
        selectFile(Next);
        break;
    default:
        break;
    }
}

void MidiFileEdit::onMouseUp(const MouseEvent& event) {
    // The release of any button lifts the arrow, and does so before the search opens.
    m_arrow = 0;
    invalidate();
    if (event.button == 2)
        browse();
}

void MidiFileEdit::onMouseWheel(const MouseEvent& event) {
    setFocused();
    // A delta of 0 takes the focus but makes no step.
    if (event.delta < 0)
        selectFile(Next);
    else if (event.delta > 0)
        selectFile(Previous);
}

void MidiFileEdit::onKeyDown(const KeyEvent& event) {
    const ui::KeyboardState keys;
    // Alt+Down and Ctrl+C come before the test below, which drops every other key pressed with a
    // modifier.
    if (event.key == ui::Key_Down && keys.alt()) {
        dropDown(keys.shift());
        return;
    }
    if (event.key == 'C' && keys.ctrl()) {
        CopyToClipboard(text());
        return;
    }
    if (!keys.none())
        return;
    SelectFile step;
    switch (event.key) {
    case '+':
    case ui::Key_Right:
    case ui::Key_Down:
        step = Next;
        break;
    case '-':
    case ui::Key_Left:
    case ui::Key_Up:
        step = Previous;
        break;
    case ui::Key_Home:
    case ui::Key_PageUp:
        step = First;
        break;
    case ui::Key_End:
    case ui::Key_PageDown:
        step = Last;
        break;
    case ui::Key_Return:
    case ui::Key_Enter:
        event.handled = true;
        browse();
        return;
    default:
        return;
    }
    // Set before the step, because selectFile may destroy the field and no member may be touched
    // after it.
    m_key_step = true;
    selectFile(step);
}

void MidiFileEdit::onKeyUp(const KeyEvent& /*event*/) {
    m_key_step = false;
}

void MidiFileEdit::drawArrows(ui::Painter& painter) const {
    const bool active = !isGrayed();
    colorSettings().drawArrows(painter, localRect(), !active, m_arrow == 2, !active, m_arrow == 1);
}

void MidiFileEdit::draw(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& colors = colorSettings();
    const bool active = !isGrayed();
    colors.drawBox(painter, rect, isFocused(), isHovered(), active);
    drawArrows(painter);
    painter.setFont(m_info.bold ? font().weighted(ctrl_detail::kBoldDelta) : font());
    painter.setColor(active ? colors.controlTextColor() : colors.inactiveColor());
    const float inset = float(uixMetric(kInsetMetric));
    const float arrows = float(uixMetric(kArrowMetric));
    // The text gives up the inset and the arrow strip, the same metric the click test uses, so a
    // long title fades out before it reaches the arrows.
    painter.drawText({rect.x + inset, rect.y, rect.width - inset - arrows, rect.height}, text(),
                     ui::TextLeft | ui::TextVCenter, {0, ui::TextFade, 0});
}
