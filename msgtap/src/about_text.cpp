// The "(About)" property's value lives in the instance data as a host string
// that the control owns from WM_NCCREATE at design time to WM_NCDESTROY.

#include "design_time.h"
#include "msgtap_data.h"

#include "host/services.h"

namespace msgtap {
namespace {

MsgTapData* DataOf(HCTL control) { return static_cast<MsgTapData*>(HostInstanceData(control)); }

} // namespace

void CreateAboutText(HCTL control)
{
    if (MsgTapData* data = DataOf(control))
        data->aboutText = HostCreateString(HiWord(control), "Click on \"...\" for About Box");
}

void DestroyAboutText(HCTL control)
{
    MsgTapData* data = DataOf(control);
    if (!data || data->aboutText == 0)
        return;
    HostDestroyString(data->aboutText);
    // A window made again for the same instance must not find, read or
    // destroy a string that is gone.
    data->aboutText = 0;
}

} // namespace msgtap
