# A sound library of 10,000 KV sounds.
kv_add_bench(bench_library SOURCES BenchLibrary.cpp DEPS kv::library_kv)
