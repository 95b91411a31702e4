/*
 * Keeps a recent-items list in the settings and shows it in a fixed row of command slots. The
 * stored string is the master copy: addItem and removeItem read it, edit the list, write it back
 * and repopulate, and populate reads it afresh. The virtual fixItem, mruItemTitle and
 * mruItemSuffix adapt this to a kind of entry; MruFileMenu uses them for paths and file sizes.
 */
#include "ui/commands/MruMenu.h"

#include "core/app/CoreApp.h"
#include "core/files/Files.h"
#include "core/text/EscapedList.h"
#include "core/text/TextConv.h"

#include <algorithm>

namespace ui {
namespace {

constexpr char kSeparator = ';';

} // namespace

MruMenu::MruMenu(int count, const std::string& settingsKey) : key(settingsKey), m_count(count) {
    for (int i = 0; i < count; ++i) {
        Command* slot = addCommand(std::string());
        // The slot's data is read when it is triggered, because populate gives the same slot other
        // entries over time.
        connect(slot->triggered, [this, slot] { selected(CommandDataText(slot->data)); });
    }
}

qv::vector<std::string> MruMenu::fromRegistry() const {
    qv::vector<std::string> list;
    if (CoreApp* core = CoreApp::instance())
        list = SplitEscapedList(core->readProfileString("", key, ""), kSeparator);
    if (list.size() > static_cast<size_t>(m_count))
        list.resize(static_cast<size_t>(m_count));
    // Fixed on reading as well as on writing, so that addItem and removeItem compare entries in
    // the same form.
    for (auto& entry : list)
        entry = fixItem(entry);
    return list;
}

void MruMenu::toRegistry(const qv::vector<std::string>& given) {
    qv::vector<std::string> list(given.begin(),
                                 given.begin() + std::min<size_t>(given.size(), m_count));
    for (auto& entry : list)
        entry = fixItem(entry);
    if (CoreApp* core = CoreApp::instance())
        core->writeProfileString("", key, JoinEscapedList(list, kSeparator));
}

void MruMenu::addItem(const std::string& given) {
    const std::string entry = fixItem(given);
    qv::vector<std::string> list = fromRegistry();
    // Removing the entry first keeps it single. With three slots, adding b to a, b, c stores b, a,
    // c; adding d to a, b, c makes four entries, which toRegistry cuts to d, a, b.
    std::erase(list, entry);
    list.insert(list.begin(), entry);
    toRegistry(list);
    populate();
}

void MruMenu::removeItem(const std::string& given) {
    const std::string entry = fixItem(given);
    qv::vector<std::string> list = fromRegistry();
    std::erase(list, entry);
    toRegistry(list);
    populate();
}

void MruMenu::populate() {
    const qv::vector<std::string> list = fromRegistry();
    size_t cursor = 0;
    for (size_t i = 0; i < items().size(); ++i) {
        Command* slot = items()[i]->command();
        // An empty entry is never shown: the cursor stays on it, so the remaining slots are
        // hidden.
        if (cursor < list.size() && !list[cursor].empty()) {
            const std::string& entry = list[cursor++];
            const std::string title = mruItemTitle(entry);
            slot->setText(numbered ? titleWithNumber(title, static_cast<int>(i) + 1) : title);
            slot->setSuffix(mruItemSuffix(entry));
            slot->data = entry;
            slot->setVisible(true);
        } else {
            slot->setVisible(false);
        }
    }
    // Must come last, since the native menu is built from the slots set above.
    Menu::populate();
}

Variant MruMenu::dataAt(int i) {
    populate();
    // An index outside the slots gives an empty Variant.
    if (i < 0 || static_cast<size_t>(i) >= items().size())
        return {};
    const Command* slot = items()[static_cast<size_t>(i)]->command();
    return slot != nullptr ? slot->data : Variant();
}

MruFileMenu::MruFileMenu(int count, const std::string& settingsKey, ExistenceProbes::Probe probe,
                         int probeWaitMs)
    : MruMenu(count, settingsKey), m_probes(probeWaitMs, std::move(probe)) {}

// Makes a relative path and its absolute form one entry, as entries are compared as text.
std::string MruFileMenu::fixItem(const std::string& path) const {
    std::string fixed = GetAbsolutePath(path);
    FixPath(fixed);
    return fixed;
}

std::string MruFileMenu::mruItemTitle(const std::string& path) const {
    return GetAbsolutePath(path);
}

std::string MruFileMenu::mruItemSuffix(const std::string& path) const {
    const ExistenceProbes::Answer answer = m_probes.ask(path);
    switch (answer.kind) {
    case ExistenceProbes::Answer::Present:
        return PrintMB(answer.size);
    case ExistenceProbes::Answer::Missing:
        // A blank rather than an empty suffix, so that UsesCustomItem still holds and the item is
        // drawn like its neighbours.
        return " ";
    default:
        return "--";
    }
}

} // namespace ui
