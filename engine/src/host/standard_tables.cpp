/*
 * Looks up one of the host's standard properties or events by its id and fills the caller's
 * description of it. Both lookups walk a fixed table from the top, so the first entry with the id
 * wins, and both leave the output untouched when they return false. Property entries hold nothing
 * but literals and are built at compile time; event entries hold vectors and strings and are
 * therefore built once, at the first event lookup.
 */
#include "standard_tables.h"

#include <iterator>

namespace engine {

namespace {

// Standard properties are read and written through the control procedure
// (so a control sees each change) and kept by the default control procedure.
constexpr DWORD Both = HOST_PROP_GETMSG | HOST_PROP_SETMSG;

// One word carries both the data type (a HOST_DT_ value) and the HOST_PROP_ bits;
// DescribeStandardProperty hands it on unchanged.
struct StandardProperty {
    WORD id;
    const char* name;
    DWORD flags;
};

// Parent is the one entry with HOST_PROP_GETMSG alone, so it has no set message. Name and Index
// are the two that add HOST_PROP_NORUNWRITE.
constexpr StandardProperty Properties[] = {
    {HOST_STDPROP_NAME, "Name", HOST_DT_STRING | Both | HOST_PROP_NORUNWRITE},
    {HOST_STDPROP_INDEX, "Index", HOST_DT_SHORT | Both | HOST_PROP_NORUNWRITE},
    {HOST_STDPROP_BACKCOLOR, "BackColor", HOST_DT_COLOR | Both},
    {HOST_STDPROP_FORECOLOR, "ForeColor", HOST_DT_COLOR | Both},
    {HOST_STDPROP_LEFT, "Left", HOST_DT_LONG | Both},
    {HOST_STDPROP_TOP, "Top", HOST_DT_LONG | Both},
    {HOST_STDPROP_WIDTH, "Width", HOST_DT_LONG | Both},
    {HOST_STDPROP_HEIGHT, "Height", HOST_DT_LONG | Both},
    {HOST_STDPROP_ENABLED, "Enabled", HOST_DT_BOOL | Both},
    {HOST_STDPROP_VISIBLE, "Visible", HOST_DT_BOOL | Both},
    {HOST_STDPROP_MOUSEPOINTER, "MousePointer", HOST_DT_SHORT | Both},
    {HOST_STDPROP_FONTNAME, "FontName", HOST_DT_STRING | Both},
    {HOST_STDPROP_FONTBOLD, "FontBold", HOST_DT_BOOL | Both},
    {HOST_STDPROP_FONTITALIC, "FontItalic", HOST_DT_BOOL | Both},
    {HOST_STDPROP_FONTSTRIKE, "FontStrikethru", HOST_DT_BOOL | Both},
    {HOST_STDPROP_FONTUNDER, "FontUnderline", HOST_DT_BOOL | Both},
    {HOST_STDPROP_FONTSIZE, "FontSize", HOST_DT_REAL | Both},
    {HOST_STDPROP_TABINDEX, "TabIndex", HOST_DT_SHORT | Both},
    {HOST_STDPROP_PARENT, "Parent", HOST_DT_SHORT | HOST_PROP_GETMSG},
    {HOST_STDPROP_DRAGMODE, "DragMode", HOST_DT_SHORT | Both},
    {HOST_STDPROP_DRAGICON, "DragIcon", HOST_DT_LONG | Both},
    {HOST_STDPROP_TABSTOP, "TabStop", HOST_DT_BOOL | Both},
    {HOST_STDPROP_TAG, "Tag", HOST_DT_STRING | Both},
};

// The parameters are stated twice, as the text in profile and as the parallel vectors types and
// names. Keep the three in step: entry n of both vectors belongs to the nth parameter of the text.
// In KeyPress, "KeyAscii As Integer" goes with one HOST_ET_INTEGER and one "KeyAscii".
struct StandardEvent {
    WORD id;
    const char* name;
    const char* profile;
    std::vector<BYTE> types;
    std::vector<std::string> names;
};

const std::vector<StandardEvent>& Events()
{
    // An event without parameters has an empty profile and two empty vectors.
    static const std::vector<StandardEvent> events = {
        {HOST_STDEVENT_CLICK, "Click", "", {}, {}},
        {HOST_STDEVENT_DBLCLICK, "DblClick", "", {}, {}},
        {HOST_STDEVENT_DRAGDROP, "DragDrop", "Source As Long, X As Long, Y As Long",
         {HOST_ET_LONG, HOST_ET_LONG, HOST_ET_LONG}, {"Source", "X", "Y"}},
        {HOST_STDEVENT_DRAGOVER, "DragOver", "Source As Long, X As Long, Y As Long, State As Integer",
         {HOST_ET_LONG, HOST_ET_LONG, HOST_ET_LONG, HOST_ET_INTEGER}, {"Source", "X", "Y", "State"}},
        {HOST_STDEVENT_GOTFOCUS, "GotFocus", "", {}, {}},
        {HOST_STDEVENT_KEYDOWN, "KeyDown", "KeyCode As Integer, Shift As Integer",
         {HOST_ET_INTEGER, HOST_ET_INTEGER}, {"KeyCode", "Shift"}},
        {HOST_STDEVENT_KEYPRESS, "KeyPress", "KeyAscii As Integer", {HOST_ET_INTEGER}, {"KeyAscii"}},
        {HOST_STDEVENT_KEYUP, "KeyUp", "KeyCode As Integer, Shift As Integer", {HOST_ET_INTEGER, HOST_ET_INTEGER},
         {"KeyCode", "Shift"}},
        {HOST_STDEVENT_LOSTFOCUS, "LostFocus", "", {}, {}},
        {HOST_STDEVENT_MOUSEDOWN, "MouseDown", "Button As Integer, Shift As Integer, X As Long, Y As Long",
         {HOST_ET_INTEGER, HOST_ET_INTEGER, HOST_ET_LONG, HOST_ET_LONG}, {"Button", "Shift", "X", "Y"}},
        {HOST_STDEVENT_MOUSEMOVE, "MouseMove", "Button As Integer, Shift As Integer, X As Long, Y As Long",
         {HOST_ET_INTEGER, HOST_ET_INTEGER, HOST_ET_LONG, HOST_ET_LONG}, {"Button", "Shift", "X", "Y"}},
        {HOST_STDEVENT_MOUSEUP, "MouseUp", "Button As Integer, Shift As Integer, X As Long, Y As Long",
         {HOST_ET_INTEGER, HOST_ET_INTEGER, HOST_ET_LONG, HOST_ET_LONG}, {"Button", "Shift", "X", "Y"}},
    };
    return events;
}

} // namespace

bool DescribeStandardProperty(WORD id, PropertyInfo& out)
{
    for (const auto& entry : Properties) {
        if (entry.id == id) {
            // Starts from a fresh value, so nothing from an earlier use of out survives in the
            // fields not set below.
            out = PropertyInfo{};
            out.name = entry.name;
            out.standard = id;
            out.flags = entry.flags;
            return true;
        }
    }
    return false;
}

bool DescribeStandardEvent(WORD id, EventInfo& out)
{
    for (const auto& entry : Events()) {
        if (entry.id == id) {
            // The order here is that of EventInfo, not of StandardEvent: profile is third in the
            // table but last in the result.
            out = EventInfo{entry.name, id, entry.types, entry.names, entry.profile};
            return true;
        }
    }
    return false;
}

} // namespace engine
