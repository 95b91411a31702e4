# Hashing and comparing dumps.
kv_add_bench(bench_dumps SOURCES BenchDumps.cpp DEPS kv::device_kv)
