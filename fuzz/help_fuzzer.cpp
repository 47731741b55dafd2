// Help files: the input parsed as our help format (the parse alone, no
// window), reached through the engine's internal header because the engine
// hides nothing yet.

#include "fuzz_target.h"

#include "help/help_document.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::help::ParseDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
