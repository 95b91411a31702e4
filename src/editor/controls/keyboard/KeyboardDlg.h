#pragma once

#include "editor/controls/keyboard/PhrasePlaySink.h"
#include "midi/messages/MidiClient.h"
#include "midi/smf/MidiDocument.h"
#include "ui/dialogs/Dialog.h"

#include <optional>
#include <string>

class PianoCtrl;
namespace ui {
class Button;
class Label;
} // namespace ui

// The floating "MIDI Keyboard" window: a clickable keyboard of keys 0 to 127 that plays notes on
// the device, and that also plays from the computer keyboard (KeyToNote). It shows every note
// sent to or received from the device, as its owner forwards the hooks it sees. Built with the
// recorder it also records what is played, in either direction, into a one-track phrase ("My
// Phrase"), loops the phrase back to the device over whole bars, and keeps it in the phrase file
// (PhraseFilePath) from one opening to the next. The position is kept under "Keyboard".
//
// The phrase is written when the dialog is destroyed, through a temporary file; when that fails
// the user is told through the document error box, posted to the main loop so that no box runs
// inside the destruction. A missing or unreadable phrase file gives an empty phrase. Main
// thread only.
class KeyboardDlg : public ui::Dialog, public MidiClient, public MidiDeviceClient {
public:
    // Hidden, as ToggleModeless wants it. A null device plays and records nothing.
    KeyboardDlg(MidiDevice* device, WindowId__* parent, bool recorder);
    // Stops the phrase and writes it to the phrase file.
    ~KeyboardDlg() override;

    // The keyboard's note signal: the note goes out on the device's receive channel, or on the
    // channels 0 to 7 in turn when the device records on eight channels.
    void onNote(int key, int velocity);
    // The Record button and "*": stops the phrase, ends play mode, toggles recording armed.
    void record();
    // The Play button and Space: ends recording armed and toggles the looped phrase.
    void play();
    // With recording armed and no recording running: a new empty phrase records from tick 0.
    void recStart();
    // Stops the phrase document, which ends a recording.
    void recStop();
    // Loops the phrase when play mode is on and it is not playing yet.
    void playStart();
    // Stops the phrase and clears recording armed and play mode.
    void stop();
    // The phrase tempo in beats per minute.
    void setTempo(int bpm);
    // True while the phrase plays or records, or while recording is armed.
    bool isSessionActive() const;
    // Space plays, "*" toggles recording, as from the keyboard.
    void onKeyPress(int key);
    // Shows the key state a message carries (note on, note off, all notes or sound off),
    // without recording it.
    void updateNotes(MidiMessage message);

    void onSend(MidiOutPort& port, MidiMessage message) override;
    void onReceive(MidiInPort& port, MidiMessage message) override;
    // A program change: the phrase stops, both modes end and the keys clear. Always true.
    bool canSend(MidiOutPort& port, Patch& patch, int& channel, SendMethod method) override;
    void onSend(MidiOutPort& port, Patch patch, int& channel) override;
    void onReceive(MidiInPort& port, Patch patch, int& channel) override;
    using MidiClient::canSend;
    using MidiClient::onReceive;
    using MidiClient::onSend;

    bool onCloseWindow() override;
    void onKeyDown(const KeyEvent& event) override;
    void onKeyUp(const KeyEvent& event) override;
    void onIdle() override;

    bool hasRecorder() const { return m_recorder; }
    bool isRecordingArmed() const { return m_recArmed; }
    bool isPlayMode() const { return m_playMode; }
    PianoCtrl& piano() const { return *m_piano; }
    MIDI_Document& phrase() { return m_phrase; }
    // Null without the recorder.
    ui::Button* recordButton() const { return m_recordButton; }
    ui::Button* playButton() const { return m_playButton; }

private:
    void buildLayout();
    // The strip with the Record and Play buttons and the status label.
    ui::BoxLayout* buildRecorderBar();
    // Key state for a message, and the recording of it.
    void onMessage(MidiMessage message);
    // A program change went out or came in.
    void onPatchChange();
    // The last step of play(): the loop over whole bars starts.
    void startLoop();
    // Piano key states.
    void pressKey(int key, int velocity);
    void releaseKey(int key);
    void clearKeys();

    bool m_recorder;
    bool m_recArmed = false;
    bool m_playMode = false;
    std::optional<PhrasePlaySink> m_sink;
    MIDI_Document m_phrase;
    std::string m_phrasePath;
    PianoCtrl* m_piano = nullptr;
    ui::Button* m_recordButton = nullptr;
    ui::Button* m_playButton = nullptr;
    ui::Label* m_status = nullptr;
};
