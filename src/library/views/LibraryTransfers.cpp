#include "library/views/LibraryTransfers.h"

#include "core/text/Format.h"
#include "core/text/TextConv.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/TypePatchGroup.h"
#include "library/views/LibraryHost.h"
#include "library/views/TransferRun.h"
#include "midi/banks/BankSet.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"

#include <memory>
#include <vector>

namespace {

constexpr const char* kReceiveTimeout = "Receive timeout!";

// Switches the device when the bank or kind needs another mode than the current one.
void SwitchMode(MidiDevice& device, int needed, int& current) {
    if (needed != current) {
        device.setMode(needed);
        current = needed;
    }
}

std::string ReceivingText(int count) {
    return qv::sprintf("Receiving %s...", PrintNounCount("patch|patches", count));
}

std::string TransmittingText(int count) {
    return qv::sprintf("Transmitting %s...", PrintNounCount("patch|patches", count));
}

std::string TransmitErrorText(int count) {
    return qv::sprintf("Error transmitting %s!", PrintNoun("patch|patches", count));
}

// Shows what the run does and reads the device's mode; a mode that cannot be read ends the run
// before its first patch with the run's failure text, and -1 is returned.
int StartRun(ProgressDlg& dlg, MidiDevice& device, const std::string& message,
             const std::string& failure) {
    dlg.message(message);
    const int mode = device.getMode();
    if (mode == -1)
        dlg.abort(failure);
    return mode;
}

// A dump the worker owns: a copy of the library's, of the same kind, made on the main thread.
std::shared_ptr<PatchDump> WorkerCopy(MidiDevice& device, const PatchDump& dump) {
    std::shared_ptr<PatchDump> copy(device.createPatchDump(dump.type()));
    if (copy)
        copy->copyPatchDump(dump);
    return copy;
}

// Holds a received dump until the main thread takes it.
struct Received {
    std::unique_ptr<PatchDump> dump;
};

// Replaces the messages of the library's dump of the patch (its comment stays).
void PlaceInSlot(LibraryHost& host, Patch patch, const PatchDump& received) {
    if (Library* library = host.library())
        if (PatchDump* slot = library->getPatchDump(patch))
            slot->copyBulkDump(received);
}

// What a receive of the banks does with each bank, worked out on the main thread.
struct BankPlan {
    uint16_t bank = 0;
    int programs = 0;
    // A bank group's slots are replaced; otherwise a type group of the kind gets new dumps.
    bool slots = true;
    int slotCount = 0;
    int dumpType = -1;
    std::vector<std::string> patchTexts;
};

std::vector<BankPlan> PlanReceive(const LibraryHost& host, const BankSet& banks) {
    const Library& library = *host.library();
    MidiDevice& device = *host.device();
    std::vector<BankPlan> plans;
    for (const DeviceBank* bank : banks.banks()) {
        BankPlan plan;
        plan.bank = bank->m_bank;
        plan.programs = bank->count();
        if (const BankPatchGroup* group = library.getBankPatchGroup(plan.bank)) {
            plan.slotCount = group->itemCount();
            plan.dumpType = group->dumpType();
        } else if (const TypePatchGroup* types =
                       library.getTypePatchGroup(device.bankType(plan.bank))) {
            plan.slots = false;
            plan.dumpType = types->dumpType();
        } else {
            continue; // no target: its programs stay in the count
        }
        for (int i = 0; i < plan.programs; ++i)
            plan.patchTexts.push_back(device.printPatch(bank->patchOf(i)));
        plans.push_back(std::move(plan));
    }
    return plans;
}

// The result of one received program of a bank.
TransferRun::Result ReceivedProgram(TransferRun& run, const BankPlan& plan, Patch patch,
                                    std::unique_ptr<PatchDump> dump) {
    auto received = std::make_shared<Received>(Received{std::move(dump)});
    const bool slots = plan.slots;
    const int dumpType = plan.dumpType;
    return [&run, received, slots, dumpType, patch](LibraryHost& host) {
        const std::string name = received->dump->fullName();
        if (slots) {
            PlaceInSlot(host, patch, *received->dump);
        } else if (!received->dump->empty()) {
            Library* library = host.library();
            if (TypePatchGroup* group = library ? library->getTypePatchGroup(dumpType) : nullptr) {
                group->addPatchDump(std::move(received->dump));
                run.rowsChanged = true;
            }
        }
        host.device()->storePatchName(patch, name);
    };
}

void ReceiveBanks(TransferRun& run, const std::vector<BankPlan>& plans, int count,
                  ProgressDlg& dlg) {
    MidiDevice& device = run.device();
    int mode = StartRun(dlg, device, ReceivingText(count), kReceiveTimeout);
    if (mode == -1)
        return;
    for (const BankPlan& plan : plans) {
        SwitchMode(device, device.getBankMode(plan.bank), mode);
        for (int i = 0; i < plan.programs; ++i) {
            if (dlg.wasCanceled())
                return;
            const Patch patch(uint32_t{plan.bank} << 8 | static_cast<uint32_t>(i));
            if (plan.slots && i >= plan.slotCount) {
                dlg.step({}); // the group has no slot for this program
                continue;
            }
            std::unique_ptr<PatchDump> dump = device.createPatchDump(plan.dumpType);
            if (!dump || !dump->fromPatch(patch, true)) {
                dlg.abort(kReceiveTimeout);
                return;
            }
            const std::string text =
                plan.patchTexts[static_cast<size_t>(i)] + " " + dump->fullName();
            run.handToDocument(ReceivedProgram(run, plan, patch, std::move(dump)));
            dlg.step(text);
        }
    }
}

// One dump to send: its patch, the device's text of the patch, and the worker's copy.
struct SendItem {
    Patch patch;
    std::string patchText;
    std::shared_ptr<PatchDump> dump;
};

// Sends the item; on success the name goes to the device's bank on the main thread.
bool SendOne(TransferRun& run, const SendItem& item, ProgressDlg& dlg) {
    const std::string name = item.dump->fullName();
    dlg.message(item.patchText + " " + name);
    if (!item.dump->toPatch(item.patch))
        return false;
    const Patch patch = item.patch;
    run.hand([patch, name](LibraryHost& host) { host.device()->storePatchName(patch, name); });
    dlg.step({});
    return true;
}

struct BankSendPlan {
    uint16_t bank = 0;
    std::vector<SendItem> items;
};

// Prompts for the children of the run's patches and chains a run for them on OK; false when
// there are none, or the user declined, and the caller ends the chain.
bool OfferChildren(TransferRun& run, const std::set<Patch>& children, const char* verb,
                   const std::string& title,
                   void (*start)(LibraryHost&, const std::set<Patch>&, const std::string&)) {
    if (children.empty())
        return false;
    LibraryHost& host = run.host();
    bool ok = false;
    const std::string question =
        qv::sprintf("%s %s?", verb,
                    PrintNounCount("Child Patch|Child Patches", static_cast<int>(children.size())));
    if (!SurvivesNestedLoop(host, [&] { ok = host.askOkCancel(question, title); }))
        return true; // the window has gone: nothing more to do for it
    if (!ok)
        return false;
    run.chain([&host, children, title, start] { start(host, children, title); });
    return true;
}

} // namespace

void ReceiveAll(LibraryHost& host, const BankSet& banks) {
    int count = 0;
    for (const DeviceBank* bank : banks.banks())
        count += bank->count();
    MidiDevice* device = count > 0 ? ClaimDevice(host, "Receive All") : nullptr;
    if (!device)
        return;
    const auto run = TransferRun::make(host, *device);
    auto plans = PlanReceive(host, banks);
    run->start(
        "Receive All", count,
        [run, plans = std::move(plans), count](ProgressDlg& dlg) {
            ReceiveBanks(*run, plans, count, dlg);
        },
        [](TransferRun& done, int position) {
            if (position <= 0 || !done.sameDocument())
                return;
            LibraryHost& window = done.host();
            window.updateView(done.rowsChanged);
            window.setDocumentModified(true);
            window.undoCheck();
        });
}

void TransmitAll(LibraryHost& host, const BankSet& banks) {
    Library* library = host.library();
    MidiDevice* device = host.device();
    if (!library || !device)
        return;
    std::vector<BankSendPlan> plans;
    int count = 0;
    for (const DeviceBank* bank : banks.banks()) {
        const BankPatchGroup* group = library->getBankPatchGroup(bank->m_bank);
        if (!group)
            continue;
        BankSendPlan plan{bank->m_bank, {}};
        for (int i = 0; i < group->itemCount(); ++i) {
            const PatchDump* dump = group->patchDumpAt(i);
            if (!dump || dump->empty())
                continue;
            const Patch patch = group->patchOfRow(i);
            if (auto copy = WorkerCopy(*device, *dump))
                plan.items.push_back({patch, device->printPatch(patch), std::move(copy)});
        }
        count += static_cast<int>(plan.items.size());
        plans.push_back(std::move(plan));
    }
    if (count == 0 || !ClaimDevice(host, "Transmit All"))
        return;
    const auto run = TransferRun::make(host, *device);
    run->start(
        "Transmit All", count,
        [run, plans = std::move(plans), count](ProgressDlg& dlg) {
            MidiDevice& piano = run->device();
            int mode = StartRun(dlg, piano, TransmittingText(count), TransmitErrorText(count));
            if (mode == -1)
                return;
            for (const BankSendPlan& plan : plans) {
                SwitchMode(piano, piano.getBankMode(plan.bank), mode);
                for (const SendItem& item : plan.items) {
                    if (dlg.wasCanceled())
                        return;
                    if (!SendOne(*run, item, dlg)) {
                        dlg.abort(TransmitErrorText(count));
                        return;
                    }
                }
            }
        },
        [](TransferRun& done, int position) {
            if (position > 0)
                done.device().storeAllPatches();
        });
}

void ReceivePatches(LibraryHost& host, const std::set<Patch>& patches, const std::string& title) {
    MidiDevice* device = ClaimDevice(host, title);
    if (!device)
        return;
    if (patches.empty()) {
        device->releaseRun();
        return;
    }
    // What the worker needs of each patch: its text and the kind of the library's dump (-1: the
    // library holds none).
    struct Item {
        Patch patch;
        std::string patchText;
        int dumpType;
    };
    std::vector<Item> items;
    for (const Patch patch : patches) {
        const PatchDump* dump = host.library()->getPatchDump(patch);
        items.push_back({patch, device->printPatch(patch), dump ? dump->type() : -1});
    }
    const int count = static_cast<int>(patches.size());
    const auto run = TransferRun::make(host, *device);
    run->start(
        title, count,
        [run, items = std::move(items), count](ProgressDlg& dlg) {
            MidiDevice& piano = run->device();
            int mode = StartRun(dlg, piano, ReceivingText(count), kReceiveTimeout);
            if (mode == -1)
                return;
            for (const Item& item : items) {
                if (dlg.wasCanceled())
                    return;
                SwitchMode(piano, piano.getBankMode(item.patch.bank()), mode);
                if (item.dumpType == -1) {
                    dlg.step({});
                    continue;
                }
                std::shared_ptr<PatchDump> dump(piano.createPatchDump(item.dumpType));
                if (!dump || !dump->fromPatch(item.patch, true)) {
                    dlg.abort(kReceiveTimeout);
                    return;
                }
                const std::string name = dump->fullName();
                const Patch patch = item.patch;
                run->handToDocument([patch, name, dump](LibraryHost& window) {
                    PlaceInSlot(window, patch, *dump);
                    window.device()->storePatchName(patch, name);
                });
                dlg.step(item.patchText + " " + name);
            }
        },
        [patches](TransferRun& done, int position) {
            if (!done.sameDocument())
                return;
            LibraryHost& window = done.host();
            window.updateView(false);
            if (position <= 0)
                return;
            // What this run received is marked now, whatever becomes of a run for the children:
            // one that never starts or takes no step would leave it unmarked.
            window.setDocumentModified(true);
            window.undoCheck();
            LibraryDoc* doc = window.libraryDoc();
            doc->dependencies().calculate();
            OfferChildren(done, doc->dependencies().getChildren(patches), "Receive",
                          "Receive Child Patches", ReceivePatches);
        });
}

void TransmitPatches(LibraryHost& host, const std::set<Patch>& patches, const std::string& title) {
    MidiDevice* device = ClaimDevice(host, title);
    if (!device)
        return;
    if (patches.empty()) {
        device->releaseRun();
        return;
    }
    // An item without a dump (none in the library, or an empty one) only takes its step.
    std::vector<SendItem> items;
    for (const Patch patch : patches) {
        const PatchDump* dump = host.library()->getPatchDump(patch);
        items.push_back({patch, device->printPatch(patch),
                         dump && !dump->empty() ? WorkerCopy(*device, *dump) : nullptr});
    }
    const int count = static_cast<int>(patches.size());
    const auto run = TransferRun::make(host, *device);
    run->start(
        title, count,
        [run, items = std::move(items), count](ProgressDlg& dlg) {
            MidiDevice& piano = run->device();
            int mode = StartRun(dlg, piano, TransmittingText(count), TransmitErrorText(count));
            if (mode == -1)
                return;
            for (const SendItem& item : items) {
                if (dlg.wasCanceled())
                    return;
                if (!item.dump) {
                    dlg.step({});
                    continue;
                }
                SwitchMode(piano, piano.getBankMode(item.patch.bank()), mode);
                if (!SendOne(*run, item, dlg)) {
                    dlg.abort(TransmitErrorText(count));
                    return;
                }
            }
        },
        [patches](TransferRun& done, int position) {
            if (position <= 0)
                return;
            // The children are looked up in the document the patches were sent from.
            if (done.sameDocument()) {
                const std::set<Patch> children =
                    done.host().libraryDoc()->dependencies().getChildren(patches);
                if (OfferChildren(done, children, "Transmit", "Transmit Child Patches",
                                  TransmitPatches))
                    return;
            }
            done.device().storeAllPatches();
        });
}
