#pragma once
// What the tiny test modules share: they export their entries by name, as a
// control library does, and report what happens to them to the test program
// (which exports KernelTestRecord for them).

#define TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" void KernelTestRecord(const char* event, int value);
