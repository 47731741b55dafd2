// Service 0: a model record becomes a ModelInfo and a window class.
//
// The record is checked before anything is registered, so a model is either
// whole or absent: every list ends within bounds, every standard entry is
// one the host knows, every own descriptor has a type the host can handle and
// its data fits the instance data. The window class is a superclass of the
// parent class when the model names one (its class style, extra bytes,
// cursor and brush, with the model's class style added, so a parent that asks
// for double clicks still gets them), else a class of its own; its
// procedure is ControlWindowProc, which hands every message to the model's
// control procedure first.

#include "host_state.h"
#include "standard_tables.h"

#include "platform/user.h"

#include <cctype>

namespace engine {

namespace {

// Largest number of entries a list may have before it is refused, so a list without its end mark
// is not read on without limit: 512 properties pass, a 513th is an error.
constexpr int MaxProperties = 512;
constexpr int MaxEvents = 256;
constexpr int MaxEventParameters = 32;

// Bytes a value of the type takes in the instance data; 0 marks an unknown type, which ReadRecord
// refuses.
int DataWidth(BYTE type)
{
    switch (type) {
    case HOST_DT_SHORT:
    case HOST_DT_BOOL:
    case HOST_DT_ENUM: return 2;
    case HOST_DT_STRING:
    case HOST_DT_LONG:
    case HOST_DT_COLOR:
    case HOST_DT_REAL:
    case HOST_DT_PICTURE: return 4;
    default: return 0;
    }
}

// The casts matter: isspace is undefined for a negative char, as bytes above 127 can be.
std::string Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

// "wnd As Integer, msg As Integer" gives wnd and msg.
std::vector<std::string> ParameterNames(const char* profile)
{
    std::vector<std::string> names;
    if (!profile)
        return names;
    std::string_view rest(profile);
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string part = Trim(rest.substr(0, comma));
        // A leading ByVal or ByRef is dropped in either letter case, then the text up to the first
        // space is the name: byval x As Long becomes x As Long and gives x.
        for (const char* prefix : {"ByVal ", "ByRef "})
            if (part.size() > 6 && SameName(std::string_view(part).substr(0, 6), prefix))
                part = Trim(std::string_view(part).substr(6));
        names.push_back(part.substr(0, part.find(' ')));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    // A profile of blanks alone yields one empty name, which means no parameters.
    if (names.size() == 1 && names[0].empty())
        names.clear();
    return names;
}

// The list holds texts back to back, each ended by a zero byte, with an empty text as the end. For
// Off and On the pointer moves by 4, then by 3, and stops at the closing zero. At most 256 texts
// are read.
std::vector<std::string> EnumTexts(const char* list)
{
    std::vector<std::string> texts;
    for (const char* p = list; p && *p && texts.size() < 256; p += texts.back().size() + 1)
        texts.emplace_back(p);
    return texts;
}

} // namespace

// Compares names byte by byte without regard to letter case, so Text1 equals TEXT1; model,
// property, event and control names are matched through it.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Answers the position in the model's property list, or -1; of two properties with the same name
// the earlier wins.
int ModelInfo::FindProperty(std::string_view name) const
{
    for (size_t i = 0; i < properties.size(); ++i)
        if (SameName(properties[i].name, name))
            return int(i);
    return -1;
}

int ModelInfo::FindStandardProperty(WORD id) const
{
    for (size_t i = 0; i < properties.size(); ++i)
        if (properties[i].standard == id)
            return int(i);
    return -1;
}

int ModelInfo::FindEvent(std::string_view name) const
{
    for (size_t i = 0; i < events.size(); ++i)
        if (SameName(events[i].name, name))
            return int(i);
    return -1;
}

int ModelInfo::FindStandardEvent(WORD id) const
{
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].standard == id)
            return int(i);
    return -1;
}

namespace {

// Reads and checks the record; answers the reason it is refused, or "".
std::string ReadRecord(const HostModel* record, WORD hostVersion, ModelInfo& model)
{
    if (!record)
        return "no model record";
    model.version = record->version;
    // The version is checked before the other fields are read, because it decides whether the
    // record reaches as far as valueProperty.
    if (model.version < HOST_VERSION_100)
        return "model version " + std::to_string(model.version) + " is not an interface version";
    if (model.version > hostVersion)
        return "model version " + std::to_string(model.version) + " is newer than this host";
    if (!record->controlProc)
        return "the model has no control procedure";
    if (!record->className || !*record->className)
        return "the model has no class name";
    model.flags = record->flags;
    model.controlProc = record->controlProc;
    model.classStyle = record->classStyle;
    model.defaultStyle = record->defaultStyle;
    model.instanceSize = record->instanceSize;
    model.toolboxBitmap = record->toolboxBitmap;
    model.className = record->className;
    // An empty default name falls back to the class name; CreateControl numbers unnamed controls
    // from the result.
    model.defaultName = record->defaultName && *record->defaultName ? record->defaultName : record->className;
    model.parentClass = record->parentClass ? record->parentClass : "";
    model.defaultProperty = record->defaultProperty;
    model.defaultEvent = record->defaultEvent;
    // Only a 2.00+ record has the field; a 1.00 record may end before it.
    model.valueProperty = model.version >= HOST_VERSION_200 ? record->valueProperty : HOST_NO_VALUE_PROPERTY;

    const std::string where = "model " + model.className + ": ";
    int count = 0;
    // An entry with neither a standard number nor a descriptor ends the list, and a null list is
    // an empty one. Where both are set the standard number wins.
    for (const HostPropertyEntry* entry = record->properties; entry && (entry->standard || entry->own); ++entry) {
        if (++count > MaxProperties)
            return where + "the property list does not end";
        PropertyInfo property;
        if (entry->standard) {
            if (!DescribeStandardProperty(entry->standard, property))
                return where + "unknown standard property " + std::to_string(entry->standard);
        } else {
            const HostPropertyInfo& own = *entry->own;
            if (!own.name || !*own.name)
                return where + "property " + std::to_string(count - 1) + " has no name";
            property.name = own.name;
            property.flags = own.flags;
            property.dataOffset = own.dataOffset;
            property.defaultValue = own.defaultValue;
            property.enumMax = own.enumMax;
            if (property.Type() == HOST_DT_ENUM)
                property.enumTexts = EnumTexts(own.enumList);
            int width = DataWidth(property.Type());
            if (!width)
                return where + "property " + property.name + " has unknown data type " +
                       std::to_string(property.Type());
            bool usesData = property.Has(HOST_PROP_SETDATA | HOST_PROP_GETDATA | HOST_PROP_SAVEDATA);
            if (usesData && property.IsArray())
                return where + "array property " + property.name + " cannot live in the instance data";
            // With 10 bytes of instance data a 4-byte value fits at offset 6, ending at 10, but
            // not at 7.
            if (usesData && property.dataOffset + width > model.instanceSize)
                return where + "property " + property.name + " lies outside the instance data";
        }
        model.properties.push_back(std::move(property));
    }
    count = 0;
    for (const HostEventEntry* entry = record->events; entry && (entry->standard || entry->own); ++entry) {
        if (++count > MaxEvents)
            return where + "the event list does not end";
        EventInfo event;
        if (entry->standard) {
            if (!DescribeStandardEvent(entry->standard, event))
                return where + "unknown standard event " + std::to_string(entry->standard);
        } else {
            const HostEventInfo& own = *entry->own;
            if (!own.name || !*own.name)
                return where + "event " + std::to_string(count - 1) + " has no name";
            event.name = own.name;
            event.profile = own.profile ? own.profile : "";
            // A null type list is accepted only when the count is 0, since the loop below reads
            // one type for each parameter.
            if (own.paramCount > MaxEventParameters || (own.paramCount && !own.paramTypes))
                return where + "event " + event.name + " has a bad parameter list";
            for (int i = 0; i < own.paramCount; ++i) {
                BYTE type = own.paramTypes[i];
                if (type != HOST_ET_INTEGER && type != HOST_ET_LONG)
                    return where + "event " + event.name + " has unknown parameter type " + std::to_string(type);
                event.paramTypes.push_back(type);
            }
            event.paramNames = ParameterNames(own.profile);
            // The types decide the number of parameters: with two types and one name in the
            // profile the second name is empty, and surplus names are cut.
            event.paramNames.resize(event.paramTypes.size());
        }
        model.events.push_back(std::move(event));
    }
    // Checked after the list is complete; with three properties the positions 0 to 2 are valid.
    if (model.valueProperty != HOST_NO_VALUE_PROPERTY && model.valueProperty >= model.properties.size())
        return where + "the value property is not in the property list";
    return "";
}

} // namespace

// Turns a library's record into a ModelInfo and a window class, entering it in m_models only when
// both succeed. A refusal answers FALSE and leaves its reason in m_registrationError, which
// LoadLibrary adds to its message when the library does not load.
BOOL HostState::RegisterModel(HINSTANCE instance, const HostModel* record)
{
    m_registrationError.clear();
    auto refuse = [this](std::string reason) {
        m_registrationError = std::move(reason);
        return FALSE;
    };
    // While VBINITCC runs, the library is not yet in m_libraries, so m_loading stands for it. The
    // test of instance keeps 0 from matching m_loading, which is 0 between loads.
    bool knownLibrary = instance && instance == m_loading;
    for (const auto& library : m_libraries)
        knownLibrary = knownLibrary || library.module == instance;
    if (!knownLibrary)
        return refuse("register model: instance " + std::to_string(instance) + " is not a loaded control library");

    auto model = std::make_unique<ModelInfo>();
    model->library = instance;
    if (std::string reason = ReadRecord(record, Version(), *model); !reason.empty())
        return refuse(reason);
    if (FindModel(model->className))
        return refuse("model " + model->className + ": a model of that class is registered already");

    WNDCLASS wc;
    if (!model->parentClass.empty()) {
        WNDCLASS parent;
        if (!GetClassInfo(0, model->parentClass.c_str(), &parent))
            return refuse("model " + model->className + ": parent window class " + model->parentClass +
                          " does not exist");
        // Otherwise parentProc would be ControlWindowProc again, not the procedure of a plain
        // window class.
        if (parent.lpfnWndProc == &ControlWindowProc)
            return refuse("model " + model->className + ": parent class " + model->parentClass +
                          " is a control model's class");
        // Kept here because the procedure in the class record is replaced below.
        model->parentProc = parent.lpfnWndProc;
        wc = parent;
        wc.style = UINT(parent.style | model->classStyle);
    } else {
        wc.style = model->classStyle;
    }
    wc.lpfnWndProc = &ControlWindowProc;
    wc.hInstance = instance;
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = model->className.c_str();
    if (!RegisterClass(&wc))
        return refuse("model " + model->className + ": the window class cannot be registered");
    // The list holds pointers, so a ModelInfo keeps its address when the list grows; control
    // records point straight at it.
    m_models.push_back(std::move(model));
    return TRUE;
}

const ModelInfo* HostState::FindModel(std::string_view className) const
{
    for (const auto& model : m_models)
        if (SameName(model->className, className))
            return model.get();
    return nullptr;
}

// Removes the module's classes and models. Its controls must be gone first, as UnloadLibrary sees
// to, because their records point at these models.
void HostState::ForgetModels(HINSTANCE module)
{
    for (auto it = m_models.begin(); it != m_models.end();) {
        if ((*it)->library == module) {
            // The class goes first, since its name is read from the model that the next line
            // frees.
            UnregisterClass((*it)->className.c_str(), module);
            it = m_models.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
