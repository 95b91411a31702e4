#include <gio/gio.h>
#include <glib.h>
#include <string>

// What the font libraries under GTK do is not ours to answer for: fontconfig keeps its caches
// for the whole process on purpose, and pango reads the font cache that its start-up thread
// maps in, with an order the thread checker cannot see through these uninstrumented libraries.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// GObject's type system takes its class-init mutex and its type lock in either order, relying on
// types being registered on one thread at a time, which GTK (main thread only) keeps. GLib's own
// worker threads (GTK starts a pool for its entries) hand memory over through GLib's futex locks,
// which the checker does not see either; what GLib itself allocates and frees is not ours.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so\n"
           "deadlock:g_type_add_interface_static\n"
           "deadlock:g_type_class_ref\n"
           "called_from_lib:libglib-2.0.so.0\n";
}

// GLib keeps its quark names in a table that it replaces with a larger one once a process has
// made 2048 of them, and leaves the old one allocated on purpose (readers go without a lock).
// Whether a test process crosses that line depends on what its tests touched, so the leak check
// failed at random. The first table is made while GLib loads and the second is made here, both
// while the leak check is off, so neither counts when it is dropped; a process would have to
// make over 6000 quarks for a dropped table to be reported.
//
// GIO reads its MIME tables on the first content-type guess (the first image decoded) and reads
// them again, dropping the first ones, once the MIME folders are first looked up (a file chooser
// showing a file's type). The folders are looked up here, while the leak check is off, so that
// the tables are read once, after them.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

// Runs before any library initialises (the executable's pre-initialisation array).
void PauseLeakChecksWhileLibrariesLoad() {
    if (__lsan_disable != nullptr)
        __lsan_disable();
}

// The first of the executable's own initialisers, after every library's.
__attribute__((constructor(101))) void PrepareGLibTablesThenResumeLeakChecks() {
    if (__lsan_enable == nullptr)
        return;
    int made = 0;
    while (g_quark_from_string(("kv-test-quark-" + std::to_string(made)).c_str()) < 2048)
        ++made;
    g_content_type_get_mime_dirs();
    __lsan_enable();
}

} // namespace

__attribute__((section(".preinit_array"),
               used)) static void (*const kPauseLeakChecks)() = PauseLeakChecksWhileLibrariesLoad;
