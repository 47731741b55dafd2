/*
 * Supplies runs of entries for the braces of a model's property and event arrays. Each macro
 * expands to a comma-separated list with no comma at its end, so the array that uses it writes
 * that comma and adds its own entries and the end marker. The TextBox model spells its lists out
 * itself, so an entry added here does not reach it.
 */
#pragma once
// The standard properties and events most of the engine's own models list,
// written once so the models agree on them.

#include "host/model.h"

// TabStop is not in the list: CommandButton adds it, and Label and PictureBox do without it.
#define ENGINE_PLACED_PROPERTIES                                                                                \
    HostStandardProperty(HOST_STDPROP_NAME), HostStandardProperty(HOST_STDPROP_INDEX),                          \
        HostStandardProperty(HOST_STDPROP_BACKCOLOR), HostStandardProperty(HOST_STDPROP_FORECOLOR),             \
        HostStandardProperty(HOST_STDPROP_LEFT), HostStandardProperty(HOST_STDPROP_TOP),                        \
        HostStandardProperty(HOST_STDPROP_WIDTH), HostStandardProperty(HOST_STDPROP_HEIGHT),                    \
        HostStandardProperty(HOST_STDPROP_ENABLED), HostStandardProperty(HOST_STDPROP_VISIBLE),                 \
        HostStandardProperty(HOST_STDPROP_MOUSEPOINTER), HostStandardProperty(HOST_STDPROP_FONTNAME),           \
        HostStandardProperty(HOST_STDPROP_FONTBOLD), HostStandardProperty(HOST_STDPROP_FONTITALIC),             \
        HostStandardProperty(HOST_STDPROP_FONTSTRIKE), HostStandardProperty(HOST_STDPROP_FONTUNDER),            \
        HostStandardProperty(HOST_STDPROP_FONTSIZE), HostStandardProperty(HOST_STDPROP_TABINDEX),               \
        HostStandardProperty(HOST_STDPROP_TAG), HostStandardProperty(HOST_STDPROP_PARENT),                      \
        HostStandardProperty(HOST_STDPROP_DRAGMODE), HostStandardProperty(HOST_STDPROP_DRAGICON)

// Click is left out because CommandButton has a Click event of its own, while Label and PictureBox
// add the standard one next to this list.
#define ENGINE_MOUSE_EVENTS                                                                                     \
    HostStandardEvent(HOST_STDEVENT_MOUSEDOWN), HostStandardEvent(HOST_STDEVENT_MOUSEMOVE),                     \
        HostStandardEvent(HOST_STDEVENT_MOUSEUP)

// For models that take the focus, such as CommandButton with its HOST_MODEL_FOCUS.
#define ENGINE_FOCUS_EVENTS                                                                                     \
    HostStandardEvent(HOST_STDEVENT_GOTFOCUS), HostStandardEvent(HOST_STDEVENT_LOSTFOCUS),                      \
        HostStandardEvent(HOST_STDEVENT_KEYDOWN), HostStandardEvent(HOST_STDEVENT_KEYPRESS),                    \
        HostStandardEvent(HOST_STDEVENT_KEYUP)
