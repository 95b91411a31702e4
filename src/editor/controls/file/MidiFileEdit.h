#pragma once

#include "core/app/Signal.h"
#include "core/text/StringUtils.h"
#include "editor/controls/ctrls/DropDownGate.h"
#include "editor/controls/ctrls/MidiCtrl.h"
#include "editor/controls/params/ItemInfos.h"

#include <chrono>
#include <functional>
#include <string>

struct FileSearchRequest;

// The file field of a panel: one file chosen among the files of a folder whose extension is in a
// list, shown by its short title. The arrows, keys, wheel and extra mouse buttons step through
// the files of the current file's folder in the order the folder lists them; a click opens a menu
// of the folder's files, a right click or Return the search dialog. Every choice emits
// m_file_changed with the full path. The folder and the extensions come from the settings
// section "MidiFileEdit_<title>" ("folder", "ext") and are written back when the field dies;
// without extensions there, the panel item's serve. A menu without a file to offer says so. No
// parameter, no MIDI. Main thread only.
class MidiFileEdit : public MidiCtrl<ui::Widget, ItemType::File, FileEditInfo> {
public:
    using Clock = std::chrono::steady_clock;

    // Which file a step goes to, from the current one.
    enum SelectFile : int { First = 0, Previous = 1, Next = 2, Last = 3 };

    // Reads the folder and the extensions from the settings; the tip shows the folder.
    MidiFileEdit(ui::Window& window, IMidiDeviceClient* client, const FileEditInfo& info);
    // Writes the folder and the extensions back to the settings.
    ~MidiFileEdit() override;

    // Takes the path, shows its short title, lets the events run 1 ms so that it is painted,
    // then emits m_file_changed (every time, also for the same path). A field destroyed while
    // the events ran emits nothing.
    void setFilename(const std::string& path);
    // The file a step gives: among the listed files of the current file's folder (the current
    // directory when no file is chosen), the first file when the current one is not listed, the
    // end file past either end; empty when the folder lists none or does not exist. A folder
    // that cannot be read gives the current file, so that nothing changes.
    std::string getFilename(SelectFile which) const;
    // Chooses getFilename (which) unless it is the current file.
    void selectFile(SelectFile which);
    // The menu of the matching files below the stored folder (fromFolder) or the current file's
    // folder, at the field; a chosen file is taken. A request within 50 ms of the previous one,
    // or of the closing of the previous menu, does nothing.
    void dropDown(bool fromFolder);
    // The words of the menu that has no file to offer from the start path.
    std::string noFilesText(const std::string& start) const;
    // The search dialog over the stored folder, modal; it sets the file chosen with OK.
    void browse();
    // What the search dialog reads, with the write-back that reaches this field only while it
    // lives.
    FileSearchRequest searchRequest();
    void updateDisplay();
    void updateTooltip();
    void setFolder(const std::string& path);
    void init();
    // The step arrows at the right, the pressed one shown pressed.
    void drawArrows(ui::Painter& painter) const;
    // In the arrow area (the rightmost 9-metric pixels, edges included) the lower half steps to
    // the next file and the upper half to the previous one; elsewhere the menu opens.
    void arrowOrDropDown(ui::Point point, bool fromFolder);

    const std::string& filename() const { return m_filename; }
    const std::string& folder() const { return m_folder; }
    const qv::vector<std::string>& extensions() const { return m_extensions; }
    // 0 none, 1 the down arrow held, 2 the up arrow held.
    int arrow() const { return m_arrow; }
    bool keyStep() const { return m_key_step; }
    // The settings section of the item's title.
    static std::string settingsSection(const std::string& title);

    void MidiReceive() override {}
    using MidiClient::onReceive;
    using MidiClient::onSend;
    void onSend(MidiOutPort&, Patch, int&) override {}
    void onReceive(MidiInPort&, const Sysex&) override {}
    void onReceive(MidiInPort&, Patch, int&) override {}
    void setParamsIter(const Iter&) override {}

    void draw(ui::Painter& painter, ui::Rect rect) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void onKeyDown(const KeyEvent& event) override;
    void onKeyUp(const KeyEvent& event) override;
    void onMouseWheel(const MouseEvent& event) override;

    // Emitted with the full path by every setFilename.
    qv::signal<std::string> m_file_changed;
    // The time source of the menu's 50 ms rule; tests replace it.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

private:
    int m_arrow = 0;
    bool m_key_step = false;
    std::string m_filename;
    std::string m_folder;
    qv::vector<std::string> m_extensions;
    DropDownGate m_dropGate;
};
