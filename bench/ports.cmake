# Benchmarks of this area: kv_add_bench(name SOURCES ... DEPS ...)
# The receive path of an input port.
kv_add_bench(bench_midi_input SOURCES BenchMidiInput.cpp DEPS kv::midi)
