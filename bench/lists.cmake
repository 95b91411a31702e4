# A 10,000-row list view on the GTK layer: filled, drawn, sorted and scrolled (needs a display).
kv_add_bench(bench_lists SOURCES BenchLists.cpp BenchListsMain.cpp BenchWindow.cpp
  DEPS kv::ui_dialogs kv::ui_platform)
# The librarian's patch list over a Sound Library of 10,000 KV sounds in its window, beside the
# plain list above in the same run (needs a display).
kv_add_bench(bench_voices_list
  SOURCES BenchVoicesList.cpp BenchLists.cpp BenchSounds.cpp BenchWindow.cpp
  DEPS kv::librarian kv::ui_platform)
add_dependencies(bench_voices_list kv_resources)
