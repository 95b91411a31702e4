#include "library/views/LibraryFiles.h"

#include "core/files/AtomicWrite.h"
#include "core/files/FileLimits.h"
#include "core/files/Files.h"
#include "core/files/WriteProbe.h"
#include "core/text/Format.h"
#include "core/text/TextConv.h"
#include "library/tree/PatchGroup.h"
#include "library/tree/PatchGroupList.h"
#include "library/views/LibraryHost.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/BulkDump.h"
#include "midi/services/Prompts.h"

std::string ExportFileName(const std::string& documentPath) {
    if (documentPath.empty())
        return {};
    const size_t slash = documentPath.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = documentPath.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return documentPath + ".txt";
    return documentPath.substr(0, dot) + ".txt";
}

std::string ExportText(Library& library) {
    std::string text;
    for (const PatchGroup* group : PatchGroupList(&library))
        text += group->printNames();
    // A name or comment that another program stored in Latin-1 is written as the list shows
    // it, so that the file is UTF-8 throughout. The texts are joined by tabs and line breaks,
    // which take no part in another character, so the whole converts as each text would.
    return ShownAsUtf8(text);
}

void ExportText(LibraryHost& host) {
    Library* library = host.library();
    if (!library)
        return;
    const auto unchanged = ShowsSameDocument(host);
    const std::string path =
        PromptFileSave("Text Files (*.txt)", "Export", ExportFileName(host.documentPath()), {});
    // The prompt ran a loop of its own, in which the window may have gone or come to show
    // another document.
    if (path.empty() || !unchanged())
        return;
    // The failed write's own reason: a disk that fills during it passes any check made before.
    if (std::string reason; !WriteFileAtomically(path, ExportText(*library), &reason))
        host.showError(WithReason(qv::sprintf("Cannot save file\n\n%s", path), reason));
}

void SendSysex(LibraryHost& host) {
    MidiDevice* device = host.device();
    if (!device)
        return;
    const auto unchanged = ShowsSameDocument(host);
    const std::string path =
        PromptFileOpen(BuildFilter("Text Files", {"txt"}), "Open File", "sysex");
    // The send is the window's work: nothing once it has gone or shows another document.
    if (path.empty() || !unchanged() || !device->claimRun("Sending the file"))
        return;
    // Read as a dump's text, so that a file of one message per line keeps its line breaks
    // between bytes: read as plain hex text they would join a message's F7 to the next F0.
    BulkDump dump(device);
    dump.fromString(qv::file_to_string(path, FileLimit::Dump));
    for (Sysex& message : dump) {
        if (!message.isValidBulk())
            continue;
        if (!device->MidiOut.sendSysex(message, SendMethod::Normal))
            break;
    }
    device->releaseRun();
}
