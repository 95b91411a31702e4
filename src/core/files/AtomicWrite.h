#pragma once

#include <string>
#include <string_view>

// Writes the bytes as the whole file at path: they go to a new temporary file created
// exclusively in the same folder, are flushed to disk, and the temporary file is renamed over
// the path. A path that is a symbolic link writes its target. An existing file keeps its
// permission bits. On any failure the temporary file is removed, the old file stays whole and
// the result is false.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
