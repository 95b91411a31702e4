/*
 * Turns the calls a hub makes on a panel into lines of text that a test can compare. Each
 * reporting hook formats its arguments and hands them to add(), which puts the panel's name in
 * front and appends the line to the log. Panels sharing a log thereby also record the order in
 * which they were called. The log is held by reference and must outlive the panel.
 */
#pragma once

#include "core/app/CoreApp.h"
#include "core/text/Format.h"
#include "midi/hub/IPanel.h"
#include "midi/ports/MidiInPort.h"
#include "midi/ports/MidiOutPort.h"

#include <string>
#include <vector>

// A panel that writes every hook the hub calls into a log shared with other panels, as
// "<name> <hook> <port> <item>", marking a call that did not come on the main thread.
class RecordingPanel : public IPanel {
public:
    RecordingPanel(std::string name, std::vector<std::string>& log, bool empty = false)
        : m_name(std::move(name)), m_log(log), m_empty(empty) {}

    // Fixed at construction; a panel that answers true is refused by the hub's addPanel().
    bool isEmpty() const override { return m_empty; }
    void setAddressItems(uint32_t address, const std::string& text) override {
        add(qv::sprintf("items %06X %s", address, text));
    }
    void onSend(MidiOutPort& port, MidiMessage message) override {
        add(qv::sprintf("sent %s %06X", port.name(), message.word()));
    }
    void onSend(MidiOutPort& port, const Sysex& message) override {
        add(qv::sprintf("sent %s %s", port.name(), message.toString()));
    }
    void onSend(MidiOutPort& port, Patch patch, int& channel) override {
        // Six hex digits keep the leading zeros: patch 0x000001 on channel 2 of port Out reads
        // "sent Out patch 000001 ch2". The channel is only read, never changed.
        add(qv::sprintf("sent %s patch %06X ch%d", port.name(), uint32_t(patch), channel));
    }
    void onReceive(MidiInPort& port, MidiMessage message) override {
        add(qv::sprintf("got %s %06X", port.name(), message.word()));
    }
    void onReceive(MidiInPort& port, const Sysex& message) override {
        add(qv::sprintf("got %s %s", port.name(), message.toString()));
    }
    void onReceive(MidiInPort& port, Patch patch, int& channel) override {
        add(qv::sprintf("got %s patch %06X ch%d", port.name(), uint32_t(patch), channel));
    }
    void onSynthParamChanged(int param, int value) override {
        add(qv::sprintf("param %d=%d", param, value));
    }

private:
    void add(const std::string& text) {
        CoreApp* app = CoreApp::instance();
        // Without an application object there is no main thread to compare with, so the call gets
        // no mark.
        const bool onMain = !app || app->isMainThread();
        m_log.push_back(m_name + " " + text + (onMain ? "" : " (off the main thread)"));
    }

    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_empty;
};
