// Registering the engine's own models, and the helpers they share.
//
// A built-in model registers under the program's instance the first time a
// form asks for its class: the parent classes (Edit, Button, Static) are the
// platform's, and only then is it sure that they exist.

#include "controls/builtin.h"

#include "platform/user.h"

namespace engine {

// m_loading names the program's instance only while RegisterModel runs. The earlier value is put
// back rather than cleared, so a load already under way when a form asks for a built-in class
// keeps its own instance.
BOOL HostState::RegisterBuiltInModel(HINSTANCE instance, const HostModel* record)
{
    HINSTANCE loading = m_loading;
    m_loading = instance;
    BOOL registered = RegisterModel(instance, record);
    m_loading = loading;
    return registered;
}

namespace builtin {

namespace {

struct Entry {
    const char* className;
    const HostModel& (*model)();
};

constexpr Entry Entries[] = {
    {"TextBox", &TextBoxModel},
    {"Label", &LabelModel},
    {"CommandButton", &CommandButtonModel},
    {"PictureBox", &PictureBoxModel},
    {"Timer", &TimerModel},
};

} // namespace

bool IsBuiltIn(std::string_view className)
{
    for (const Entry& entry : Entries)
        if (SameName(entry.className, className))
            return true;
    return false;
}

// False has two meanings here, a name that is not built in or a registration that failed, and
// IsBuiltIn tells them apart. A class that FindModel already knows is answered at once, so
// repeated calls do not register it twice.
bool EnsureBuiltIn(HostState& host, HINSTANCE instance, std::string_view className)
{
    for (const Entry& entry : Entries) {
        if (!SameName(entry.className, className))
            continue;
        if (host.FindModel(entry.className))
            return true;
        return host.RegisterBuiltInModel(instance, &entry.model()) != FALSE;
    }
    return false;
}

LONG Default(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HostState* host = HostState::Current();
    if (!host)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    return host->DefControlProc(host->Find(control), hwnd, msg, wParam, lParam);
}

// The answer is a reference, so the empty string is a static that outlives the call. Control
// procedures compare the name and not the index, which leaves each model free to order its
// property list.
const std::string& PropertyName(HCTL control, WPARAM index)
{
    static const std::string none;
    ControlRecord* record = Record(control);
    if (!record || index >= record->model->properties.size())
        return none;
    return record->model->properties[index].name;
}

void Raise(HCTL control, std::string_view event, void* record)
{
    HostState* host = HostState::Current();
    ControlRecord* found = host ? host->FindLive(control) : nullptr;
    if (!found)
        return;
    int index = found->model->FindEvent(event);
    if (index >= 0)
        host->FireEvent(*found, index, record);
}

HSZ NewString(std::string_view text)
{
    HostState* host = HostState::Current();
    return host ? host->Strings().Create(text) : 0;
}

std::string WindowText(HWND hwnd) { return GetWindowTextString(hwnd); }

// The same standard property can sit at a different index in each model, so it is looked up by its
// id. A control that is not live, or a model without the property, is left alone.
void SetTwips(HCTL control, WORD standardId, LONG twips)
{
    HostState* host = HostState::Current();
    ControlRecord* record = host ? host->FindLive(control) : nullptr;
    if (!record)
        return;
    int index = record->model->FindStandardProperty(standardId);
    if (index >= 0)
        host->SetRaw(*record, index, twips);
}

} // namespace builtin

} // namespace engine
