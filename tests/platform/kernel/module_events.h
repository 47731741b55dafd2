#pragma once
// What the test modules reported through KernelTestRecord, in order.

#include <string>
#include <utility>
#include <vector>

namespace kerneltest {

using ModuleEvent = std::pair<std::string, int>;
std::vector<ModuleEvent>& ModuleEvents();
int CountEvents(const std::string& event);

} // namespace kerneltest
