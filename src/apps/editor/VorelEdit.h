#pragma once

#include "apps/editor/SectionVoices.h"
#include "apps/editor/SoundParts.h"
#include "core/values/Buffer.h"
#include "editor/panels/window/MidiEditorWindow.h"
#include "ui_dialogs/documents/DocTemplate.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

class MidiEdit;
class PanelDlg;
class Vorel;
class Panel;
namespace ui {
class Button;
class HLayout;
} // namespace ui

// KV Editor's main window: the sound in the piano's edit buffer on six panels (its place and
// name, Common, master EQ and the three sections) above six buttons, the program's MIDI hub and
// the owner of its one device and its one document kind, the sound file. It opens, saves and
// stores sounds, copies parts of a sound into its own buffers and pastes them into another,
// follows the piano's controller and patch changes and turns the section voice selectors into
// the piano's parameters. Its size is fixed to its layout. Main thread only.
class VorelEdit : public MidiEditorWindow, public DocTemplateOwner {
public:
    // The first sound memory of the piano (bank 0x7F7F, program 0).
    static constexpr uint32_t kFirstSound = 0x7F7F00;

    explicit VorelEdit(std::unique_ptr<MidiDevice> device);
    ~VorelEdit() override;

    // Reads the edit buffer into the panels and the section voice selectors.
    void MidiReceive() override;
    void onReceive(MidiInPort& port, MidiMessage message) override;
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void onReceive(MidiInPort& port, Patch patch, int& channel) override;
    void onValueChanged(IMidiCtrl* ctrl, int value, int flags) override;
    void onPanelMenu(IPanel* panel) override;
    void onPanelLoad(AbstractPanel* panel) override;
    void onPanelUnload(AbstractPanel* panel) override;
    void onPanelClose(AbstractPanel* panel) override;
    void onBanksReceived() override;
    uint32_t editBuffer() override { return 0x7F00; }
    bool openFile(const std::string& path) override;
    // Ends the System Settings dialog as its close does, then closes as the editor window does.
    bool onCloseWindow() override;
    void onIdle() override;
    void onConnected(bool first) override;
    MidiPatchEdit* patchEdit() override;
    // The piano has no modes to switch.
    void MidiChangeMode() override {}
    void onCommand(int id) override;
    // Dropped text is taken and ignored.
    void onDropText(std::string_view) override {}

    // Sound files and store.
    int soundOpen();
    // False when cancelled, when the edit buffer could not be received or the file not
    // written (both reported).
    bool soundSave();
    // Store, Store To, Receive and Read Sound Names check the connection first: without the
    // piano they say so and do nothing.
    void soundStoreTo();
    // Stops at a failed receive or send (reported); false then.
    bool soundStoreToPatch(Patch patch);
    void soundStore();
    void soundReceive();
    void readSoundNames();
    void soundInit();
    std::string soundName();

    // Copy and paste of the parts of a sound; false (and an error shown) when the part could
    // not be taken from a complete edit buffer, the pasted sound could not be sent (it is then
    // not read back), or the connection check failed.
    bool copyCommon();
    bool copyZones();
    bool copySection(int index);
    bool pasteCommon();
    bool pasteZones();
    bool pasteSection(int index);

    Panel* panel(int index) const { return m_panels_owned[size_t(index)]; }
    MidiEdit* sectionSelector(int section) const { return m_sectionSelectors[size_t(section)]; }
    AbstractPanel* zonesPanel() const { return m_zones; }
    AbstractPanel* zonesAdvPanel() const { return m_zonesAdv; }
    PanelDlg* systemSettingsDialog() const { return m_systemDlg.get(); }
    Vorel* piano() const;
    // The window's sizes, for its tests: the upper and lower rows' default widths.
    int upperRowWidth() const;
    int lowerRowWidth() const;

    // The wait after a paste before the edit buffer is read again.
    int m_pasteWait = 50;

private:
    void createCommands();
    void createMenu();
    void createButtons();
    void buildLayout();
    void updateCheckedStates();
    void toggleSystemSettings();
    void openManual();
    // The device's connection check (a warning when the piano does not answer); false too when
    // the window ended meanwhile.
    bool pianoAnswers();
    void storeToChosenPatch();
    bool copyPart(const SoundPart& part, std::span<Buffer> buffers);
    bool pastePart(const SoundPart& part, std::span<const Buffer> buffers);
    std::span<Buffer> partBuffers(int copyCommand);
    void showPartMenu(bool common, int section);

    std::array<Panel*, 6> m_panels_owned{};
    AbstractPanel* m_zones = nullptr;
    AbstractPanel* m_zonesAdv = nullptr;
    std::array<MidiEdit*, 3> m_sectionSelectors{};
    std::vector<SectionVoices> m_sectionVoices;
    std::array<ui::Button*, 6> m_buttons{};
    ui::HLayout* m_upperRow = nullptr;
    ui::HLayout* m_lowerRow = nullptr;
    std::unique_ptr<PanelDlg> m_systemDlg;
    // Common (1), Zones (4), then two for each section.
    std::array<Buffer, 11> m_copyBuffers;
    // Expires with the window: checked after nested loops (menus, waits for the piano).
    std::shared_ptr<char> m_windowAlive = std::make_shared<char>();
};
