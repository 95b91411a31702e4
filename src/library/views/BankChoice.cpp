/*
 * Lets the user pick banks and starts a transfer of the picked set. Both commands load the banks
 * on offer, show them through ChooseBanks and go on only with a non-empty set. An empty set
 * therefore stands for a cancelled dialog, nothing ticked or a host that is gone, and in all three
 * cases the host is not used again.
 */
#include "library/views/BankChoice.h"

#include "library/views/LibraryHost.h"
#include "library/views/LibraryTransfers.h"
#include "library/views/TransferRun.h"
#include "midi/banks/BankSet.h"

#include <string>

namespace {

constexpr int kLiveSetLibrary = 0;

// The ticked banks of the offered ones; empty too when the host went with the dialog.
BankSet ChooseBanks(const LibraryHost& host, const BankSet& offered, const char* icon,
                    const char* title, const char* prompt, const char* key) {
    BankSet chosen;
    // The dialog runs a nested event loop in which the host can be destroyed; any ticks already
    // stored in `chosen` are then dropped.
    if (!SurvivesNestedLoop(host, [&] { chosen = offered.selectBanks(icon, title, prompt, key); }))
        return {};
    return chosen;
}

} // namespace

void ReceiveAllCommand(LibraryHost& host) {
    if (!host.device() || !host.library())
        return;
    BankSet offered;
    const bool liveSet = host.documentKind() == kLiveSetLibrary;
    if (liveSet)
        offered.load(host.library());
    else
        offered.load(host.device(), "SOUNDS_ALL");
    const BankSet chosen = ChooseBanks(host, offered, "down.png", "Receive All",
                                       "Select banks to receive:", liveSet ? "all" : "live");
    if (!chosen.empty())
        ReceiveAll(host, chosen);
}

void TransmitAllCommand(LibraryHost& host) {
    if (host.documentKind() != kLiveSetLibrary)
        return;
    BankSet offered;
    offered.load(host.library());
    const BankSet chosen =
        ChooseBanks(host, offered, "up.png", "Transmit All", "Select banks to transmit:", "all");
    if (!chosen.empty())
        TransmitAll(host, chosen);
}
