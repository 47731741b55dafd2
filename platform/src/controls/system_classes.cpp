#include "controls/system_classes.h"

namespace platform::controls {

void RegisterSystemClasses()
{
    // Each system class adds its registration here as it is built.
}

} // namespace platform::controls
