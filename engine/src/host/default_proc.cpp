// The default control procedure (service 2) and the window procedure of
// every model class.
//
// Every message of a model's window goes to the model's control procedure
// first, with the control handle. What the control hands on arrives here:
// the host answers its own control messages, keeps its standard properties,
// raises the standard events the model lists, keeps the arrow keys for
// models that ask for them, paints the background of models with a class of
// their own in BackColor, and passes the rest to the parent class's
// procedure (or the default window procedure).

#include "host_state.h"

#include "platform/gdi.h"
#include "platform/user.h"

namespace engine {

namespace {

HBRUSH BackBrush(ControlRecord& control)
{
    if (!control.backBrush || control.backBrushColor != control.std.backColor) {
        if (control.backBrush)
            DeleteObject(control.backBrush);
        control.backBrush = CreateSolidBrush(control.std.backColor);
        control.backBrushColor = control.std.backColor;
    }
    return control.backBrush;
}

} // namespace

const ModelInfo* HostState::ModelOfWindow(HWND hwnd) const
{
    char name[256];
    return GetClassName(hwnd, name, sizeof name) ? FindModel(name) : nullptr;
}

LONG HostState::ParentProc(const ModelInfo* model, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!hwnd || !IsWindow(hwnd))
        return 0;
    if (model && model->parentProc)
        return CallWindowProc(model->parentProc, hwnd, msg, wParam, lParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LONG HostState::DefControlProc(ControlRecord* control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!control)
        return ParentProc(ModelOfWindow(hwnd), hwnd, msg, wParam, lParam);
    const ModelInfo& model = *control->model;
    const auto& properties = model.properties;
    switch (msg) {
    case CTLM_CREATED:
    case CTLM_CHECKPROPERTY:
    case CTLM_PROPERTYPOPUP:
    case CTLN_COMMAND: return 0;
    case CTLM_METHOD: return HOST_ERR_NOT_SUPPORTED;
    case CTLM_GETPROPERTY: {
        if (wParam >= properties.size())
            return HOST_ERR_NOT_SUPPORTED;
        const PropertyInfo& property = properties[wParam];
        if (!lParam)
            return HOST_ERR_INVALID_CALL;
        if (property.standard)
            return GetStandard(*control, property.standard, reinterpret_cast<intptr_t*>(lParam));
        if (property.Has(HOST_PROP_GETDATA) && !property.IsArray())
            *reinterpret_cast<intptr_t*>(lParam) = ReadData(*control, property);
        return 0;
    }
    case CTLM_SETPROPERTY: {
        if (wParam >= properties.size())
            return HOST_ERR_NOT_SUPPORTED;
        const PropertyInfo& property = properties[wParam];
        if (property.standard)
            return SetStandard(*control, property.standard, lParam);
        if (property.Has(HOST_PROP_SETDATA) && !property.IsArray())
            StoreData(*control, property, lParam);
        return 0;
    }
    case CTLN_CTLCOLOR: {
        HDC hdc = HDC(wParam);
        SetTextColor(hdc, control->std.foreColor);
        SetBkColor(hdc, control->std.backColor);
        return BackBrush(*control);
    }
    case WM_GETDLGCODE: {
        LONG answer = ParentProc(&model, hwnd, msg, wParam, lParam);
        return model.Has(HOST_MODEL_ARROWS) ? (answer | DLGC_WANTARROWS) : (answer & ~DLGC_WANTARROWS);
    }
    case WM_ERASEBKGND:
        if (!model.parentProc && hwnd) {
            RECT rect;
            GetClientRect(hwnd, &rect);
            FillRect(HDC(wParam), &rect, BackBrush(*control));
            return 1;
        }
        break;
    case WM_NCDESTROY: {
        LONG answer = ParentProc(&model, hwnd, msg, wParam, lParam);
        if (control->hwnd == hwnd)
            ForgetWindow(*control);
        return answer;
    }
    default: break;
    }
    if (!RaiseStandardEvents(*control, hwnd, msg, wParam, lParam))
        return 0;
    LONG answer = ParentProc(&model, hwnd, msg, wParam, lParam);
    AfterDefault(*control, hwnd, msg, wParam, lParam);
    return answer;
}

LRESULT ControlWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    try {
        HostState* host = HostState::Current();
        if (!host)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        if (ControlRecord* control = host->ControlOfWindow(hwnd))
            return host->CallControl(*control, hwnd, msg, wParam, lParam);
        // A window of a model class that no control owns (made without the
        // host): it gets the parent class's handling only.
        return host->ParentProc(host->ModelOfWindow(hwnd), hwnd, msg, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

} // namespace engine
