#include "controls/system_classes.h"

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/listbox.h"
#include "controls/scrollbar.h"
#include "controls/static_control.h"

namespace platform::controls {

void RegisterSystemClasses()
{
    // Each system class adds its registration here as it is built.
    RegisterListBoxClass();
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterScrollBarClass();
    RegisterEditClass();
}

} // namespace platform::controls
