#pragma once

// RapidJSON's internal stack does arithmetic on its null pointer before its
// first allocation, harmless on every target we build for but reported by
// UBSan's pointer-overflow check; that check is turned off for RapidJSON's own
// functions only.
#ifdef __clang__
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#ifdef __clang__
#pragma clang attribute pop
#endif
