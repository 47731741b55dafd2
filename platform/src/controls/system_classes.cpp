#include "controls/system_classes.h"

#include "controls/listbox.h"

namespace platform::controls {

void RegisterSystemClasses()
{
    // Each system class adds its registration here as it is built.
    RegisterListBoxClass();
}

} // namespace platform::controls
