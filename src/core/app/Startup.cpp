/*
 * Runs a program from start to end: its identity and signal handling are settled first, then
 * arguments, locale, resources and libcurl are set up, and libcurl is released after the entry
 * function returns.
 */
#include "core/app/Startup.h"

#include "core/app/ProgramArgs.h"
#include "core/files/ResourceFiles.h"
#include "core/net/HttpRequest.h"

#include <clocale>
#include <csignal>

namespace {

ProgramIdentity g_program = kLibrarianProgram;

} // namespace

int RunProgram(int argc, char** argv, const ProgramIdentity& program, void (*entry)()) {
    SetProgramIdentity(program);
    IgnoreFileSizeSignal();
    qv_init(argc, argv);
    entry();
    qv_shutdown();
    return 0;
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void SetProgramIdentity(const ProgramIdentity& program) {
    // Copies only the string views, so the characters behind them must outlive every later use, as
    // literals do.
    g_program = program;
}

const ProgramIdentity& CurrentProgramIdentity() {
    return g_program;
}

void qv_init(int argc, char** argv) {
    SetArgs(argc, argv);
    InitLocale();
    res::load_resources();
    curlInit();
}

void qv_shutdown() {
    curlShutdown();
}

void InitLocale() {
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_COLLATE, "");
    std::setlocale(LC_TIME, "");
}
