#pragma once

#include "core/app/Signal.h"
#include "core/text/StringUtils.h"
#include "ui/commands/ExistenceProbes.h"
#include "ui/commands/Menu.h"

#include <string>

namespace ui {

// A recent-items menu: a fixed number of command slots showing the list stored as one
// top-level settings string, newest first: the entries joined with ";", or, when an entry holds
// ";" (or the list would not read back otherwise), the escaped form of JoinEscapedList. Choosing
// a slot emits its entry. Main thread only.
class MruMenu : public Menu, public Connector {
public:
    MruMenu(int count, const std::string& key);

    // Fills the slots from the stored list, then builds the native menu.
    void populate() override;

    // The stored list, cut to the slot count, each entry fixed.
    qv::vector<std::string> fromRegistry() const;
    void toRegistry(const qv::vector<std::string>& list);
    // The entry goes to the top (once); the last falls off a full list.
    void addItem(const std::string& entry);
    void removeItem(const std::string& entry);
    // Repopulates, then gives slot i's data.
    Variant dataAt(int i);

    virtual std::string fixItem(const std::string& entry) const { return entry; }
    virtual std::string mruItemTitle(const std::string& entry) const { return entry; }
    virtual std::string mruItemSuffix(const std::string&) const { return {}; }

    qv::signal<std::string> selected;
    std::string key;
    bool numbered = false;

private:
    int m_count;
};

// The recent-files menu: entries are absolute paths, shown with their file sizes.
class MruFileMenu : public MruMenu {
public:
    // How long the existence probe of one entry is waited for.
    static constexpr int ProbeWaitMs = 30;

    MruFileMenu(int count, const std::string& key, ExistenceProbes::Probe probe = {},
                int probeWaitMs = ProbeWaitMs);

    std::string fixItem(const std::string& path) const override;
    std::string mruItemTitle(const std::string& path) const override;
    // The size for a present file, "--" when the probe could not tell in time, " " when missing.
    std::string mruItemSuffix(const std::string& path) const override;

private:
    mutable ExistenceProbes m_probes;
};

} // namespace ui
