// What the font libraries under GTK do is not ours to answer for: fontconfig keeps its caches
// for the whole process on purpose, and pango reads the font cache that its start-up thread
// maps in, with an order the thread checker cannot see through these uninstrumented libraries.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so\n";
}
