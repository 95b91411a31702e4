/*
 * Sends the selected patch to the device's edit buffer, reads one back into the selected group,
 * and sends program changes. Both transfers take the same path: the selection is read, the device
 * is claimed, and a run is started whose worker talks to the device and hands work on the window
 * or document back to the host. Claiming can run an event loop, so what the send needs is copied
 * beforehand. The receive keeps a group pointer instead and checks it before use.
 */
#include "library/views/EditBufferTransfers.h"

#include "core/text/Format.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/PatchGroupList.h"
#include "library/views/LibraryHost.h"
#include "library/views/TransferRun.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"

#include <algorithm>
#include <memory>

namespace {

// True when the group is still part of the host's library: a result is applied only there.
bool HoldsGroup(const LibraryHost& host, const PatchGroup* group) {
    // The pointer is only compared, never followed, so it may belong to a group that has since
    // been deleted.
    const PatchGroupList groups(host.library());
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

} // namespace

ProgramChangeTarget ProgramChangeTargetOf(const Library* library, int row) {
    // The result holds plain values, so a worker can use it without touching the library tree. A
    // bank group is tested first because it is a patch group too.
    ProgramChangeTarget target;
    if (const auto* bank = dynamic_cast<const BankPatchGroup*>(library)) {
        target.isBank = true;
        target.bank = bank->bank();
    } else if (const auto* group = dynamic_cast<const PatchGroup*>(library)) {
        if (const PatchDump* dump = group->patchDumpAt(row))
            target.dumpType = dump->type();
    }
    return target;
}

bool SendProgramChange(MidiDevice& device, const ProgramChangeTarget& target, int row) {
    // No current row means there is nothing to send, which counts as success.
    if (row == -1)
        return true;
    if (!target.isBank) {
        if (target.dumpType != -1)
            device.patchChangeByType(target.dumpType, -1);
        return true;
    }
    const int mode = device.getMode();
    // Without a known mode nothing is sent, and the caller learns that the device could not be
    // reached in this step.
    if (mode == -1)
        return false;
    const int needed = device.getBankMode(target.bank);
    if (needed != mode)
        device.setMode(needed);
    // The row fills the low 8 bits and the bank lies above them: bank 0x0102 with row 5 gives
    // 0x010205. The mask keeps a larger row from spilling into the bank.
    Patch patch(uint32_t{target.bank} << 8 | (static_cast<uint32_t>(row) & 0xFF));
    int channel = -1;
    device.MidiOut.sendPatch(patch, channel, SendMethod::Normal);
    return true;
}

bool SendProgramChange(LibraryHost& host, int row) {
    MidiDevice* device = host.device();
    // A host without a device counts as success, as there is nothing to send to.
    return !device ||
           SendProgramChange(*device, ProgramChangeTargetOf(host.selectedLibrary(), row), row);
}

void SendToEditBuffer(LibraryHost& host) {
    const auto* group = dynamic_cast<const PatchGroup*>(host.selectedLibrary());
    const int row = host.currentRow();
    const PatchDump* dump = group ? group->patchDumpAt(row) : nullptr;
    if (!dump || dump->empty())
        return;
    // Everything the worker needs is taken before the connection check runs its loop.
    MidiDevice* piano = host.device();
    // Shared, because the worker's closure still holds the copy after this function has returned.
    std::shared_ptr<PatchDump> copy(piano ? piano->createPatchDump(dump->type()) : nullptr);
    if (!copy)
        return;
    copy->copyPatchDump(*dump);
    const std::string target = group->editBufferName();
    const bool sendPC = group->editBufferSendPC();
    const ProgramChangeTarget selection = ProgramChangeTargetOf(group, row);
    // From here on `group` and `dump` are not used: the loop inside may have changed or freed
    // them.
    MidiDevice* device = ClaimDevice(host, qv::sprintf("Send to %s", target));
    if (!device)
        return;
    const auto run = TransferRun::make(host, *device);
    run->start(
        qv::sprintf("Send to %s", target), 1,
        [run, copy, target, sendPC, selection, row](ProgressDlg& dlg) {
            dlg.message(qv::sprintf("Sending to %s...", target));
            // The program change goes out first, and if it fails the patch is not sent at all.
            if ((sendPC && !SendProgramChange(run->device(), selection, row)) ||
                !copy->toEditBuffer()) {
                dlg.abort(qv::sprintf("Error sending to %s!", target));
                return;
            }
            // Handed before the step that ends the run, so that it is not lost with the
            // run.
            run->hand([](LibraryHost& window) { window.onSentToEditBuffer(); });
            dlg.step({});
        },
        [](TransferRun&, int) {});
}

void ReceiveFromEditBuffer(LibraryHost& host) {
    auto* group = dynamic_cast<PatchGroup*>(host.selectedLibrary());
    if (!group)
        return;
    const int row = host.currentRow();
    const bool slot = group->type() == 0;
    const PatchDump* current = group->patchDumpAt(row);
    // A bank group is read into its current slot: without one there is no target.
    if (slot && !current)
        return;
    const std::string target = group->editBufferName();
    // In a bank the type comes from the patch in the slot, otherwise from the group, which has one
    // type for new patches.
    const int dumpType = slot ? current->type() : group->dumpType();
    MidiDevice* device = ClaimDevice(host, qv::sprintf("Receive from %s", target));
    if (!device)
        return;
    const auto run = TransferRun::make(host, *device);
    run->start(
        qv::sprintf("Receive from %s", target), 1,
        [run, target, dumpType, slot, group, row](ProgressDlg& dlg) {
            MidiDevice& piano = run->device();
            dlg.message(qv::sprintf("Receiving from %s...", target));
            // Returning without a step leaves the run with nothing received, so the document stays
            // as it is.
            if (dlg.wasCanceled())
                return;
            std::shared_ptr<PatchDump> dump(piano.createPatchDump(dumpType));
            const int mode = piano.getMode();
            // A patch type the device cannot make and a mode it does not report end the run alike,
            // before any mode is switched.
            if (!dump || mode == -1) {
                dlg.abort("Receive timeout!");
                return;
            }
            const int needed = piano.getDumpTypeMode(dumpType);
            if (needed != mode)
                piano.setMode(needed);
            if (!dump->fromEditBuffer(true)) {
                dlg.abort("Receive timeout!");
                return;
            }
            // Captured by reference, so that the closure handed to the run does not itself keep
            // the run alive.
            TransferRun& state = *run;
            run->handToDocument([&state, dump, slot, group, row](LibraryHost& window) {
                // The library may have changed while the device was answering; `group` must not be
                // followed until it is found in the tree again.
                if (!HoldsGroup(window, group))
                    return;
                if (slot) {
                    // The slot is looked up again, and its patch object stays in place and takes
                    // over the data only.
                    if (PatchDump* held = group->patchDumpAt(row))
                        held->copyBulkDump(*dump);
                    return;
                }
                auto fresh = window.device()->createPatchDump(dump->type());
                if (!fresh)
                    return;
                // The group needs sole ownership of what it stores, which the shared `dump` cannot
                // give, so the data is copied into a new patch.
                fresh->copyPatchDump(*dump);
                // The new patch goes right after the current row: row 4 gives position 5. With no
                // current row (-1) it goes to the end.
                const int position = row >= 0 ? row + 1 : group->itemCount();
                group->addPatchDump(std::move(fresh), position);
                // Tells the closing callback which row to select; -1 there means that no row was
                // inserted, as when a bank slot is filled.
                state.insertedRow = position;
            });
            dlg.step({});
        },
        [](TransferRun& done, int position) {
            // The window is refreshed and the document marked modified only if a step was
            // completed and the host still shows the document the run began with.
            if (position <= 0 || !done.sameDocument())
                return;
            LibraryHost& window = done.host();
            const int inserted = done.insertedRow;
            window.updateView(inserted != -1);
            window.setDocumentModified(true);
            window.undoCheck();
            if (inserted != -1)
                window.setCurSel(inserted);
        });
}
