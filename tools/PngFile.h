#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes an 8-bit RGB PNG of the pixels (three bytes per pixel, row by row) to the path through
// a temporary beside it, so that a failed write leaves no half file. False on failure.
bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
