# Benchmarks of this area: kv_add_bench(name SOURCES ... DEPS ...)
