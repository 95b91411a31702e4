#pragma once

#include <string>

// Why a file cannot be written, in the words of the system, for the boxes that tell a user a
// save or an export failed.

// Empty when a save can write a file at the path, found without touching what is there now: the
// path is free or an existing regular file we may write, and its folder takes a new file (the
// save writes a temporary file beside the target and renames it into place). Otherwise the
// system's reason, as "Permission denied" or "Read-only file system". A write that fails for
// want of room is not foreseen: the probe's empty file still fits.
std::string CannotWriteFileAt(const std::string& path);

// The message, and after an empty line the reason when there is one.
std::string WithReason(const std::string& message, const std::string& reason);
