# Hashing and comparing dumps.
