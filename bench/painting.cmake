# Measuring and drawing text with the GTK layer.
kv_add_bench(bench_painting SOURCES BenchPainting.cpp DEPS kv::ui_platform)
