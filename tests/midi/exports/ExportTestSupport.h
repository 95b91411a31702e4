#pragma once

#include "core/files/Files.h"
#include "core/text/Format.h"
#include "midi/banks/DeviceBank.h"
#include "midi/device/MidiDevice.h"
#include "midi/exports/PatchNames.h"
#include "midi/services/Prompts.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace exporttest {

// A small bank set with the names that exports must treat with care: placeholders (at
// program 0 too), an ampersand, a percent sign, markup characters and quotes. The first bank
// is listed under the dialog text "Sounds"; its name holds the model, which the printed bank
// text leaves out.
inline constexpr std::string_view kVoicesIni = "[VOICES]\n"
                                               "0=63,0,Sounds|KV Piano & Co\n"
                                               "1=0,1,Strings 50%\n"
                                               "[KV Piano & Co]\n"
                                               "Total=4\n"
                                               "0=(empty)\n"
                                               "1=Grand & Upright\n"
                                               "2=50% Mix\n"
                                               "3=---\n"
                                               "[Strings 50%]\n"
                                               "Total=3\n"
                                               "0=<Solo> \"Strings\"\n"
                                               "1=Pad's\n";

// A device of the given maker and model with the small bank set.
class ExportDevice : public MidiDevice {
public:
    explicit ExportDevice(std::string manufacturer = "Zelmar", std::string model = "KV",
                          std::string_view ini = kVoicesIni)
        : MidiDevice(std::move(manufacturer), std::move(model), 0) {
        addIni(ini);
    }
};

// The names the librarian would pass: the bank's own program names.
inline PatchNamesFunction OwnNames() {
    return [](const DeviceBank* bank) { return bank->m_names; };
}

// Installs prompt fakes for the life of the object and restores the previous ones.
class ScopedPrompts {
public:
    explicit ScopedPrompts(PromptHandlers handlers)
        : m_old(SetPromptHandlers(std::move(handlers))) {}
    ~ScopedPrompts() { SetPromptHandlers(std::move(m_old)); }
    ScopedPrompts(const ScopedPrompts&) = delete;
    ScopedPrompts& operator=(const ScopedPrompts&) = delete;

private:
    PromptHandlers m_old;
};

// Empty when the produced text equals the golden file byte for byte; otherwise where and how
// they first differ.
inline std::string GoldenDifference(std::string_view produced, const std::string& goldenPath) {
    if (!FileExists(goldenPath))
        return "golden file missing: " + goldenPath;
    const std::string golden = qv::file_to_string(goldenPath);
    if (golden == produced)
        return {};
    size_t at = 0;
    while (at < golden.size() && at < produced.size() && golden[at] == produced[at])
        ++at;
    const size_t from = at < 20 ? 0 : at - 20;
    return qv::sprintf("%s differs at byte %d (sizes %d and %d):\n  golden:   %s\n  produced: %s",
                       goldenPath, static_cast<int>(at), static_cast<int>(golden.size()),
                       static_cast<int>(produced.size()), golden.substr(from, 40),
                       std::string(produced.substr(from, 40)));
}

// What a standard XML reader, xmllint, says of the file: empty when it is well-formed. The
// project's own reader is no judge of what it wrote, so a machine without xmllint (package
// libxml2-utils) gets a problem saying so, and the test fails.
std::string XmlWellFormedProblems(const std::string& path);

// Whether xmllint could evaluate the XPath string expression on the file, and the text it
// gives (xmllint's complaint when it could not; the missing package when it is not installed).
std::pair<bool, std::string> XPathString(const std::string& path, const std::string& expression);

} // namespace exporttest
