# A 10,000-row list view on the GTK layer: filled, drawn, sorted and scrolled (needs a display).
kv_add_bench(bench_lists SOURCES BenchLists.cpp BenchListsMain.cpp BenchWindow.cpp
  DEPS kv::ui_dialogs kv::ui_platform)
