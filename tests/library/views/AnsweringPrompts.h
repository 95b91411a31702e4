/*
 * Stands in for the user at the file and bank prompts. Creating the object installs its handlers
 * and destroying it puts back those that were there before, so a test sets the answers, runs the
 * code that prompts and then reads what was asked.
 */
#pragma once

#include "midi/services/Prompts.h"

#include <string>
#include <utility>
#include <vector>

namespace kvtest {

// Answers the MIDI layer's file prompts with the test's path and its bank dialog with the
// test's ticks, and keeps what they were asked, one line each.
class AnsweringPrompts {
public:
    AnsweringPrompts() {
        PromptHandlers handlers;
        handlers.fileOpen = [this](const std::string& filter, const std::string& title,
                                   const std::string& section) {
            asked.push_back("open " + filter + " | " + title + " | " + section);
            return answer;
        };
        handlers.fileSave = [this](const std::string& filter, const std::string& title,
                                   const std::string& name, const std::string& section) {
            asked.push_back("save " + filter + " | " + title + " | " + name + " | " + section);
            return answer;
        };
        handlers.pathItems = [this](const std::string& icon,
                                    const std::vector<std::pair<std::string, std::string>>& items,
                                    const std::string& title, const std::string& message, bool,
                                    const std::string& key) {
            std::string line = "banks " + icon + " | " + title + " | " + message + " | " + key;
            for (const auto& [path, item] : items)
                line += " | " + path + ": " + item;
            asked.push_back(line);
            return ticks;
        };
        // The handlers capture this, so the object has to stay at its address until the destructor
        // takes them out. With several alive at once, the last one made must go first.
        m_previous = SetPromptHandlers(handlers);
    }
    ~AnsweringPrompts() { SetPromptHandlers(m_previous); }
    // A copy's destructor would take out the handlers while the first object still needs them.
    AnsweringPrompts(const AnsweringPrompts&) = delete;
    AnsweringPrompts& operator=(const AnsweringPrompts&) = delete;

    // Read when a prompt comes up, so it can change between prompts; open and save share it.
    std::string answer;
    std::vector<int> ticks;
    std::vector<std::string> asked;

private:
    PromptHandlers m_previous;
};

} // namespace kvtest
