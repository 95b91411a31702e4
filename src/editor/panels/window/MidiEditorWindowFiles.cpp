#include "core/files/FileLimits.h"
#include "core/files/Files.h"
#include "core/files/QvFile.h"
#include "core/text/Format.h"
#include "core/text/StringUtils.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/panels/window/MidiEditorWindow.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/BulkDump.h"
#include "ui/input/WaitCursor.h"
#include "ui_dialogs/messages/MessageBoxes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace {

// The first two bytes of a sound file, a missing byte read as 0.
struct SoundFileHeader {
    // The file could be opened.
    bool found = false;
    // It is a regular file of a sound file's size at most, and its start could be read.
    bool read = false;
    std::array<uint8_t, 2> bytes{};
};

// A named pipe or a device would hold the window until it gave bytes: refused unread.
SoundFileHeader ReadHeader(const std::string& path) {
    SoundFileHeader header;
    qv::file in(path, "rb");
    header.found = in.is_open();
    if (!header.found || !in.fits(FileLimit::Dump))
        return header;
    std::fread(header.bytes.data(), 1, header.bytes.size(), in.get());
    header.read = std::ferror(in.get()) == 0;
    return header;
}

// The patch of a patch-edit file's second token: a plain decimal number, else 0; a number
// below 0 or beyond the largest patch (overflowing ones too) names no patch.
uint32_t ReadPatchToken(const std::string& token) {
    const bool negative = token.starts_with('-');
    const std::string_view digits = std::string_view(token).substr(negative ? 1 : 0);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range)
        return Patch::kNone;
    if (negative)
        return value == 0 ? 0 : Patch::kNone;
    return value > Patch::kNone ? Patch::kNone : static_cast<uint32_t>(value);
}

void ShowFileError(const char* format, const std::string& path) {
    ui::error(qv::sprintf(format, GetCompactPath(path)));
}

} // namespace

bool MidiEditorWindow::isUpdate(const std::string& path) {
    // The marker is in the file's name (the librarian writes "--update_<n>.tmp"); a folder so
    // named holds ordinary sound files.
    return GetFileName(path).find("--update") != std::string::npos;
}

bool MidiEditorWindow::isPartEdit(const std::string& path) {
    return path.size() >= 9 && path.starts_with("-partedit");
}

bool MidiEditorWindow::isPatchEdit(const std::string& path, uint32_t* patch) {
    const qv::vector<std::string> tokens = vx<char>::split(GetFileTitle(path), '_');
    if (tokens.size() < 2 || tokens[0] != "patchedit")
        return false;
    if (patch)
        *patch = ReadPatchToken(tokens[1]);
    return true;
}

void MidiEditorWindow::silentSelectPatch(Patch patch) {
    if (MidiDevice* piano = MidiApp::device()) {
        int channel = -1;
        Patch sent = patch;
        piano->MidiOut.sendPatch(sent, channel, SendMethod::Quiet);
    }
    if (MidiPatchEdit* selector = patchEdit())
        selector->setPatch(patch);
}

bool MidiEditorWindow::openFile(const std::string& path) {
    MidiDevice* piano = MidiApp::device();
    if (!piano)
        return false;
    // The check waits for the piano and may run the event loop, this window's end included.
    const std::weak_ptr<char> alive = m_alive.watch();
    const bool connected = piano->verifyConnection();
    if (alive.expired() || !connected)
        return false;
    stopKeyboard();
    if (path.empty())
        return false;
    if (isUpdate(path)) {
        if (MidiPatchEdit* selector = patchEdit())
            selector->setPatch(Patch::kNone);
        MidiReceive();
        return true;
    }
    if (isPartEdit(path)) {
        onEdit();
        return true;
    }
    uint32_t patch = Patch::kNone;
    if (isPatchEdit(path, &patch) && patch != Patch::kNone) {
        piano->setMode(piano->getBankMode(Patch(patch).bank()));
        silentSelectPatch(Patch(patch));
    }
    const SoundFileHeader header = ReadHeader(path);
    if (!header.found) {
        ShowFileError("File not found!\n\n%s", path);
        return false;
    }
    BulkDump dump(piano);
    // Only a file whose messages would reach the piano counts as handled.
    const bool marked = header.bytes[0] == 0xF0 || header.bytes[1] == 0x43;
    if (!header.read || !marked || !dump.fromFile(path) ||
        std::none_of(dump.begin(), dump.end(),
                     [](const Sysex& message) { return message.isValidBulk(); })) {
        ShowFileError("Illegal file\n\n%s", path);
        return false;
    }
    const WaitCursor wait;
    // The mode switch may wait for the piano and run the event loop meanwhile.
    MidiChangeMode();
    if (alive.expired())
        return false;
    piano->bulkTransmit(dump, editBuffer());
    MidiReceive();
    return true;
}
