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
