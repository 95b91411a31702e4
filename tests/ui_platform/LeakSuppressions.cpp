// Fontconfig keeps its font patterns in memory it addresses by encoded offsets, which the leak
// checker cannot follow: the patterns of every face it loads show up as leaks at exit although
// they stay in use until then.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
