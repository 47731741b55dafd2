#pragma once
// What the engine keeps of a registered control model: the model record's
// fields and its property and event lists, checked and copied at
// registration. Standard entries carry the host's own name, type and flags.
// Hidden properties (HOST_PROP_NOSHOW) and enumeration texts are kept here
// for whoever lists properties at design time.

#include "host/model.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PropertyInfo {
    std::string name;
    WORD standard = 0; // its HOST_STDPROP_ identifier, 0 for the control's own
    DWORD flags = 0;   // data type in the low byte, HOST_PROP_ bits
    WORD dataOffset = 0;
    LONG defaultValue = 0;
    std::vector<std::string> enumTexts;
    BYTE enumMax = 0;

    BYTE Type() const { return BYTE(flags & HOST_PROP_TYPE_MASK); }
    bool Has(DWORD bit) const { return (flags & bit) != 0; }
    bool IsArray() const { return Has(HOST_PROP_ARRAY); }
};

struct EventInfo {
    std::string name;
    WORD standard = 0; // its HOST_STDEVENT_ identifier, 0 for the control's own
    std::vector<BYTE> paramTypes;      // HOST_ET_, first parameter first
    std::vector<std::string> paramNames; // from the profile
    std::string profile;
};

struct ModelInfo {
    HINSTANCE library = 0;
    WORD version = 0;
    DWORD flags = 0;
    HostControlProc controlProc = nullptr;
    WORD classStyle = 0;
    LONG defaultStyle = 0;
    WORD instanceSize = 0;
    WORD toolboxBitmap = 0;
    std::string defaultName;
    std::string className;
    std::string parentClass; // "" when the model has its own class
    std::vector<PropertyInfo> properties;
    std::vector<EventInfo> events;
    BYTE defaultProperty = 0;
    BYTE defaultEvent = 0;
    BYTE valueProperty = HOST_NO_VALUE_PROPERTY; // always none for a 1.00 record
    WNDPROC parentProc = nullptr; // the parent class's procedure; null: the default window procedure

    bool Has(DWORD modelFlag) const { return (flags & modelFlag) != 0; }
    // Positions in the lists, -1 when absent. Names match without regard to case.
    int FindProperty(std::string_view name) const;
    int FindStandardProperty(WORD id) const;
    int FindEvent(std::string_view name) const;
    int FindStandardEvent(WORD id) const;
};

} // namespace engine
