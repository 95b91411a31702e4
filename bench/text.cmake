# Benchmarks of this area: kv_add_bench(name SOURCES ... DEPS ...)
kv_add_bench(bench_text SOURCES BenchText.cpp DEPS kv::core)
