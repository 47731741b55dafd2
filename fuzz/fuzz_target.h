#pragma once
// What every fuzz target defines: libFuzzer's entry, called with one input.
// The same entry is linked into a small replay program for the ordinary
// build, which runs it over the kept corpus and crash inputs as a test.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
