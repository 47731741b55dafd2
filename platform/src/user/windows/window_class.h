#pragma once
// Registered window classes. Names match without regard to case; a class
// stays registered until UnregisterClass (refused while windows of it exist)
// or the platform's shutdown.

#include "platform/types.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::user {

struct WindowClass {
    WNDCLASS wc;            // lpszClassName and lpszMenuName point into the strings below
    std::string name;
    std::string menuName;
    bool hasMenuName = false;
    std::vector<uint8_t> extra; // cbClsExtra bytes
    ATOM atom = 0;
    int windowCount = 0;
};

std::shared_ptr<WindowClass> FindClass(const char* name);
void ForgetAllClasses();

} // namespace platform::user
