#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Program start-up and shut-down.

// Which program runs: its name, the title shown before the CoreApp exists, and the id it owns on
// the session bus as a unique application.
struct ProgramIdentity {
    std::string_view name;
    std::string_view shortTitle;
    std::string_view applicationId;
};
inline constexpr ProgramIdentity kLibrarianProgram{"KV Librarian", "VorelLib",
                                                   "com.edrintalvo.KVLibrarian"};
inline constexpr ProgramIdentity kEditorProgram{"KV Editor", "VorelEdit",
                                                "com.edrintalvo.KVEditor"};

// What main does: records the program, IgnoreFileSizeSignal, qv_init, runs entry (the whole
// user interface), qv_shutdown; returns 0.
int RunProgram(int argc, char** argv, const ProgramIdentity& program, void (*entry)());

// Under a file-size limit (ulimit -f) a write past it then fails with "File too large" and
// takes the failed write's own road (the old file kept, the reason told), instead of the
// system's signal ending the program with the user's work.
void IgnoreFileSizeSignal();
void SetProgramIdentity(const ProgramIdentity& program);
// The program recorded by SetProgramIdentity; KV Librarian until one is.
const ProgramIdentity& CurrentProgramIdentity();
// SetArgs, InitLocale, loads the shipped font, sets up libcurl.
void qv_init(int argc, char** argv);
// Releases libcurl.
void qv_shutdown();
// Character type, collation and time from the environment; numbers and money
// stay "C" so decimal points stay ".". An unknown locale leaves "C".
void InitLocale();
