# A sound library of 10,000 KV sounds.
kv_add_bench(bench_library SOURCES BenchLibrary.cpp BenchSounds.cpp DEPS kv::library_kv)
# The memory of loading hostile library files at the size limit (counts every allocation).
kv_add_bench(bench_library_memory SOURCES BenchLibraryMemory.cpp DEPS kv::library_kv)
# A file of another model is converted into whole sounds from the shipped initial sound.
add_dependencies(bench_library_memory kv_resources)
