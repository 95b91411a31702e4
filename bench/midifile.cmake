# Benchmarks of this area: kv_add_bench(name SOURCES ... DEPS ...)
kv_add_bench(bench_midifile SOURCES BenchMidiFile.cpp DEPS kv::midi)
