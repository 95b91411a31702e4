#pragma once

#include "ui/TestWindows.h"
#include "ui/dialogs/Dialog.h"

#include <functional>
#include <string>
#include <utility>

namespace kvtest {

// A dialog that journals each done it is asked, the result its modal run returns and each result
// its sheet's callback hears. Its done may run something first (a box of its own) and decide by
// it; without that it accepts unless told to refuse, as a progress sheet refuses Cancel until its
// run has stopped.
class JournalDialog : public ui::Dialog {
public:
    JournalDialog(const std::string& name, Journal journal, WindowId__* parent)
        : ui::Dialog(name, parent), m_name(name), m_journal(std::move(journal)) {}
    bool done(int result) override {
        m_journal->push_back(m_name + " done " + std::to_string(result));
        if (onDone)
            return onDone(result);
        return accept;
    }
    // Runs modally; the journal gets the result.
    int run() {
        const int result = doModal();
        m_journal->push_back(m_name + " " + std::to_string(result));
        return result;
    }
    // Runs as a sheet; the journal gets each result the callback hears.
    void runAsSheet() {
        beginModal([journal = m_journal, name = m_name](int result) {
            journal->push_back(name + " answered " + std::to_string(result));
        });
    }

    std::function<bool(int result)> onDone;
    bool accept = true;

private:
    std::string m_name;
    Journal m_journal;
};

} // namespace kvtest
