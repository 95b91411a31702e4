#pragma once

#include "ui/TestWindows.h"
#include "ui/dialogs/Dialog.h"

#include <set>
#include <string>

namespace kvtest {

// A dialog that writes the results it is asked to accept into a journal under its name and
// refuses those in refused.
class TestDialog : public ui::Dialog {
public:
    TestDialog(std::string name, Journal journal, WindowId__* parent = nullptr)
        : ui::Dialog("Test " + name, parent), m_name(std::move(name)),
          m_journal(std::move(journal)) {}
    ~TestDialog() override { m_journal->push_back(m_name + " deleted"); }

    bool done(int result) override {
        const bool accept = refused.count(result) == 0;
        m_journal->push_back(m_name + " done " + std::to_string(result) +
                             (accept ? "" : " refused"));
        return accept;
    }

    std::set<int> refused;

private:
    std::string m_name;
    Journal m_journal;
};

} // namespace kvtest
