# A 10,000-row list view on the GTK layer: filled, drawn, sorted and scrolled (needs a display).
kv_add_bench(bench_lists SOURCES BenchLists.cpp BenchListsMain.cpp BenchWindow.cpp
  DEPS kv::ui_dialogs kv::ui_platform)
# The librarian's patch list over a Sound Library of 10,000 KV sounds in its window, beside the
# plain list above in the same run (needs a display).
kv_add_bench(bench_voices_list
  SOURCES BenchVoicesList.cpp BenchLists.cpp BenchSounds.cpp BenchWindow.cpp
  DEPS kv::librarian kv::ui_platform)
add_dependencies(bench_voices_list kv_resources)
# The program ends by itself once its figures are out, also after the sort that changes its
# window's document (run once, for no figure worth keeping). It needs a display, as the GTK
# tests do; the libraries under GTK keep memory that the leak check would report. CI runs it in
# the release tree (ctest --preset release); a run that does not end fails at its time limit.
add_test(NAME bench_voices_list.ends
  COMMAND bench_voices_list --benchmark_filter=VoicesList_SortByName --benchmark_min_time=0.001)
set_tests_properties(bench_voices_list.ends PROPERTIES LABELS unit RESOURCE_LOCK x_display
  TIMEOUT 300 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;NO_AT_BRIDGE=1;GSETTINGS_BACKEND=memory")
