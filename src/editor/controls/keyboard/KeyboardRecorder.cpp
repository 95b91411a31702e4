// The keyboard dialog's phrase recorder: arming, recording, and looping the phrase.
#include "core/app/Sleep.h"
#include "editor/controls/keyboard/KeyboardDlg.h"

namespace {

constexpr const char* kPhraseTrack = "My Phrase";
// After stopping a running phrase, the device gets this long to end its notes before the loop
// starts again from the top.
constexpr int kRestartWaitMs = 150;

} // namespace

void KeyboardDlg::record() {
    m_phrase.stop();
    m_playMode = false;
    m_recArmed = !m_recArmed;
}

void KeyboardDlg::play() {
    const bool wasPlaying = m_phrase.isPlaying();
    const bool wasPlayMode = m_playMode;
    m_phrase.stop();
    m_recArmed = false;
    m_playMode = !m_playMode;
    if (wasPlayMode) {
        m_phrase.stop();
        return;
    }
    if (wasPlaying) {
        SleepMs(kRestartWaitMs);
        if (!m_playMode)
            return;
    }
    if (m_phrase.isPlaying())
        return;
    startLoop();
}

void KeyboardDlg::playStart() {
    if (m_playMode && !m_phrase.isPlaying())
        startLoop();
}

void KeyboardDlg::startLoop() {
    m_phrase.stop();
    const int length = m_phrase.maxTick();
    const int bar = m_phrase.m_numerator * m_phrase.m_ticksPerBeat;
    // A phrase that ends inside a bar loops over the whole bar, so the beat stays in place. A
    // signature without a beat length (denominator 0) loops over the phrase as it is.
    const int end = bar > 0 ? bar * ((length - 1) / bar + 1) : length;
    m_phrase.setLoopPoints(0, end);
    m_phrase.m_loop = true;
    m_phrase.m_soundsOff = true;
    m_phrase.play();
}

void KeyboardDlg::recStart() {
    if (!m_recArmed || m_phrase.m_recordTrack >= 0)
        return;
    m_phrase.clearTracks();
    m_phrase.addTrack(kPhraseTrack);
    m_phrase.m_loop = false;
    m_phrase.moveToTick(0);
    m_phrase.record(0);
}

void KeyboardDlg::recStop() {
    m_phrase.stop();
}

void KeyboardDlg::stop() {
    m_phrase.stop();
    m_recArmed = false;
    m_playMode = false;
}

void KeyboardDlg::setTempo(int bpm) {
    m_phrase.setTempo(bpm);
}

bool KeyboardDlg::isSessionActive() const {
    return m_phrase.isPlaying() || m_phrase.m_recordTrack >= 0 || m_recArmed;
}
