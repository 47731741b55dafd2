// The property paths. A property is reached the same way from the program
// (Engine::GetProperty / SetProperty, which throw) and from a library
// (services 4 and 5, which answer the error number and may re-enter):
//
//   write  refused at run time when HOST_PROP_NORUNWRITE (382); refused when
//          the property has neither set bit (383); an enumeration outside
//          0..enumMax is refused (380); then CTLM_CHECKPROPERTY when
//          HOST_PROP_CHECKMSG (a nonzero answer refuses); then
//          CTLM_SETPROPERTY when HOST_PROP_SETMSG (the default control
//          procedure stores the value when HOST_PROP_SETDATA too), else the
//          host stores it in the instance data.
//   read   refused when the property has neither get bit (394); by
//          CTLM_GETPROPERTY when HOST_PROP_GETMSG, else from the instance data.
//
// A string in the instance data is a host string the control owns: a read
// gets a copy, never that handle; a string the host stores there replaces
// (and destroys) the one before; all of them are released when the
// instance ends.

#include "host_state.h"

#include <cstring>
#include <limits>

namespace engine {

namespace {

// A record kept alive across the calls of one request.
class KeepAlive {
public:
    // The depth counter nests: a message handler that sets another property raises it again, and
    // each guard lowers it once.
    KeepAlive(HostState& state, ControlRecord& control) : m_state(state), m_control(control) { ++control.depth; }
    // The count drops before Release, so FreeIfDone sees the record without this request's hold on
    // it. The record may be gone afterwards, so nothing may use it once the guard has left its
    // scope.
    ~KeepAlive()
    {
        --m_control.depth;
        m_state.Release(m_control);
    }

private:
    HostState& m_state;
    ControlRecord& m_control;
};

ERR AsError(LONG answer)
{
    if (answer == 0)
        return HOST_ERR_NONE;
    // An answer that is nonzero but converts to a zero ERR must still be a failure.
    ERR error = ERR(answer);
    return error ? error : HOST_ERR_INTERNAL;
}

// Bytes a value takes up in the instance data. String and picture handles, longs, colours and
// single-precision reals all fall to the default of 4.
int Width(BYTE type)
{
    switch (type) {
    case HOST_DT_SHORT:
    case HOST_DT_BOOL:
    case HOST_DT_ENUM: return 2;
    default: return 4;
    }
}

// A two-byte value comes back zero-extended, so a stored -1 reads as 65535; ReadData restores the
// sign.
uint32_t ReadBits(const ControlRecord& control, const PropertyInfo& property)
{
    const int width = Width(property.Type());
    // The whole value must lie inside the block: at offset 10 a long needs at least 14 bytes. One
    // that does not fit reads as 0.
    if (property.dataOffset + width > int(control.data.size()))
        return 0;
    if (width == 2) {
        uint16_t bits;
        // Copied with memcpy because the library picks the offset and it need not be aligned for
        // the type.
        std::memcpy(&bits, control.data.data() + property.dataOffset, 2);
        return bits;
    }
    uint32_t bits;
    std::memcpy(&bits, control.data.data() + property.dataOffset, 4);
    return bits;
}

void WriteBits(ControlRecord& control, const PropertyInfo& property, uint32_t bits)
{
    const int width = Width(property.Type());
    // Same bound as in ReadBits; a value that does not fit is dropped and the data stays as it
    // was.
    if (property.dataOffset + width > int(control.data.size()))
        return;
    if (width == 2) {
        // Narrowed first, so the low half is what gets stored whatever the byte order of the
        // machine.
        uint16_t low = uint16_t(bits);
        std::memcpy(control.data.data() + property.dataOffset, &low, 2);
    } else {
        std::memcpy(control.data.data() + property.dataOffset, &bits, 4);
    }
}

} // namespace

void HostState::Release(ControlRecord& control) { FreeIfDone(control); }

// Overwrites the bits without releasing what was there, so it suits plain numbers; strings and
// pictures have to go through StoreData. The number is cut to the property's width: 65537 in a
// short property is stored as 1.
void HostState::WriteDataNumber(ControlRecord& control, const PropertyInfo& property, int64_t number)
{
    WriteBits(control, property, uint32_t(number));
}

// What value means depends on the type: a picture handle, a pointer to characters, or the number
// itself. A string therefore comes in as text but is kept as a handle.
void HostState::StoreData(ControlRecord& control, const PropertyInfo& property, intptr_t value)
{
    if (property.Type() == HOST_DT_PICTURE) {
        // The instance data holds a reference of its own on the picture.
        HPIC fresh = RefPicture(HPIC(value));
        // The old reference is given up only after the new one is taken. Storing the picture that
        // is already there thus cannot drop its last reference in between.
        HPIC old = ReadBits(control, property);
        WriteBits(control, property, fresh);
        ReleasePicture(old);
        return;
    }
    if (property.Type() != HOST_DT_STRING) {
        WriteBits(control, property, uint32_t(value));
        return;
    }
    const char* text = reinterpret_cast<const char*>(value);
    HSZ fresh = m_strings.Create(text ? text : "");
    HSZ old = ReadBits(control, property);
    WriteBits(control, property, fresh);
    // Destroyed last, because text may point into this very string when a control writes back the
    // text it read from its own property.
    m_strings.Destroy(old);
}

// The caller owns what comes back for a string (a new handle) or a picture (a new reference), and
// must release it or hand it to FromRaw with ownsString true.
intptr_t HostState::ReadData(ControlRecord& control, const PropertyInfo& property)
{
    uint32_t bits = ReadBits(control, property);
    switch (property.Type()) {
    case HOST_DT_STRING: return m_strings.Create(m_strings.Text(bits));
    case HOST_DT_PICTURE: return RefPicture(bits);
    case HOST_DT_SHORT:
    case HOST_DT_BOOL:
    // The cast brings the sign back: bits 65535 become -1, the usual true of a BOOL property.
    case HOST_DT_ENUM: return int16_t(bits);
    case HOST_DT_LONG: return int32_t(bits);
    // Colours and reals stay bare bits; sign extension would change a colour with its top bit set.
    default: return intptr_t(bits);
    }
}

void HostState::ReleaseStrings(ControlRecord& control)
{
    for (const PropertyInfo& property : control.model->properties) {
        // Standard properties live in StandardState, and a property with neither data flag has no
        // value kept here by the host, so its bytes must not be taken for a handle.
        if (property.standard || !property.Has(HOST_PROP_GETDATA | HOST_PROP_SETDATA))
            continue;
        if (property.Type() == HOST_DT_STRING)
            m_strings.Destroy(ReadBits(control, property));
        else if (property.Type() == HOST_DT_PICTURE)
            ReleasePicture(ReadBits(control, property));
        else
            continue;
        // Clearing the cell leaves no dead handle behind for a later read or a second release.
        WriteBits(control, property, 0);
    }
}

// The value has the form the property type asks for: a number, the bits of a float, a pointer to
// characters, or for an array property a pointer to a HostArrayRequest. The tests run in a fixed
// order, so a property that is both barred at run time and without a set flag answers
// HOST_ERR_NO_RUNTIME_WRITE while running.
ERR HostState::SetRaw(ControlRecord& control, int index, intptr_t value)
{
    const auto& properties = control.model->properties;
    if (index < 0 || size_t(index) >= properties.size())
        return HOST_ERR_NOT_SUPPORTED;
    const PropertyInfo& property = properties[size_t(index)];
    // The flag bars writes at run time only; in the other modes the write goes on to the tests
    // below.
    if (RunTime() && property.Has(HOST_PROP_NORUNWRITE))
        return HOST_ERR_NO_RUNTIME_WRITE;
    if (!property.Has(HOST_PROP_SETDATA | HOST_PROP_SETMSG))
        return HOST_ERR_READ_ONLY;
    intptr_t element = value;
    if (property.IsArray()) {
        auto* request = reinterpret_cast<HostArrayRequest*>(value);
        if (!request)
            return HOST_ERR_INVALID_CALL;
        // The host fixes the shape of the request itself, one index of type long, so the control
        // does not depend on what the caller put there.
        request->indexCount = 1;
        request->indexType = HOST_DT_LONG;
        element = request->value;
    }
    // With enumMax 3, the values 0 to 3 pass, while 4 and -1 are refused before any message is
    // sent.
    if (property.Type() == HOST_DT_ENUM && (int16_t(element) < 0 || int16_t(element) > property.enumMax))
        return HOST_ERR_INVALID_VALUE;

    // The messages below run library code that may destroy the control. The guard keeps the record
    // readable for the test of control.ended that follows.
    KeepAlive keep(*this, control);
    if (property.Has(HOST_PROP_CHECKMSG)) {
        // The control gets the original value, so for an array property it sees the whole request
        // and not just the element.
        if (ERR refused = AsError(SendControl(control, CTLM_CHECKPROPERTY, WPARAM(index), value)))
            return refused;
        // The check may have ended the control although it answered 0; storing now would put a
        // string or picture into data that has already been released.
        if (control.ended)
            return HOST_ERR_NO_SUCH_CONTROL;
    }
    // Returns at once, because for a property with HOST_PROP_SETDATA as well the default control
    // procedure has done the storing; going on would store twice.
    if (property.Has(HOST_PROP_SETMSG))
        return AsError(SendControl(control, CTLM_SETPROPERTY, WPARAM(index), value));
    StoreData(control, property, value);
    return HOST_ERR_NONE;
}

// For a string or picture the cell receives something the caller must release, whether it came
// from the control or from ReadData.
ERR HostState::GetRaw(ControlRecord& control, int index, void* cell)
{
    const auto& properties = control.model->properties;
    if (index < 0 || size_t(index) >= properties.size())
        return HOST_ERR_NOT_SUPPORTED;
    const PropertyInfo& property = properties[size_t(index)];
    if (!property.Has(HOST_PROP_GETDATA | HOST_PROP_GETMSG))
        return HOST_ERR_WRITE_ONLY;
    if (!cell)
        return HOST_ERR_INVALID_CALL;
    // Points to where the result goes: the cell itself, or the value field of the request for an
    // array. It is zeroed before the control is asked, so after a failure a nonzero value means
    // that the control had put something there.
    intptr_t* value = static_cast<intptr_t*>(cell);
    if (property.IsArray()) {
        auto* request = static_cast<HostArrayRequest*>(cell);
        request->indexCount = 1;
        request->indexType = HOST_DT_LONG;
        value = &request->value;
    }
    *value = 0;
    if (property.Has(HOST_PROP_GETMSG)) {
        // The answer is worked out before the guard is destroyed, so the record lasts through the
        // whole send.
        KeepAlive keep(*this, control);
        return AsError(SendControl(control, CTLM_GETPROPERTY, WPARAM(index), reinterpret_cast<LPARAM>(cell)));
    }
    *value = ReadData(control, property);
    return HOST_ERR_NONE;
}

int HostState::PropertyIndex(const ControlRecord& control, std::string_view name) const
{
    int index = control.model->FindProperty(name);
    if (index < 0)
        throw RuntimeError(HOST_ERR_NOT_SUPPORTED,
                           std::string(StandardErrorText(HOST_ERR_NOT_SUPPORTED)) + ": " + std::string(name));
    return index;
}

// For a string the result points into text, which belongs to the caller and must stay alive and
// unchanged until the write is finished.
intptr_t HostState::ToRaw(const PropertyInfo& property, const Value& value, std::string& text) const
{
    auto inRange = [](int64_t number, int64_t low, int64_t high) {
        if (number < low || number > high)
            throw RuntimeError(HOST_ERR_OVERFLOW);
        return number;
    };
    switch (property.Type()) {
    case HOST_DT_STRING:
        text = value.AsString();
        return reinterpret_cast<intptr_t>(text.c_str());
    case HOST_DT_SHORT:
    case HOST_DT_BOOL:
    // A number that does not fit raises HOST_ERR_OVERFLOW instead of being cut: 40000 is refused
    // for a short, -32768 is accepted.
    case HOST_DT_ENUM: return int16_t(inRange(value.AsInteger(), INT16_MIN, INT16_MAX));
    case HOST_DT_LONG: return int32_t(inRange(value.AsInteger(), INT32_MIN, INT32_MAX));
    // The range covers both the signed and the unsigned reading of 32 bits, so -1 and 4294967295
    // give the same colour bits.
    case HOST_DT_COLOR: return intptr_t(uint32_t(inRange(value.AsInteger(), INT32_MIN, UINT32_MAX)));
    case HOST_DT_PICTURE: return intptr_t(uint32_t(inRange(value.AsInteger(), 0, UINT32_MAX)));
    case HOST_DT_REAL: {
        double real = value.AsReal();
        // Tested on the double, before the conversion, because a double beyond the range of float
        // cannot be converted to it reliably.
        if (real > std::numeric_limits<float>::max() || real < -std::numeric_limits<float>::max())
            throw RuntimeError(HOST_ERR_OVERFLOW);
        float single = float(real);
        uint32_t bits;
        // A real travels as its bit pattern, not as a rounded integer: 1.0 becomes 0x3F800000.
        std::memcpy(&bits, &single, 4);
        return intptr_t(bits);
    }
    default: throw RuntimeError(HOST_ERR_TYPE_MISMATCH);
    }
}

// The reverse of ToRaw, except that a string comes in as a handle and not as a character pointer.
// The ownsString flag covers picture references as well.
Value HostState::FromRaw(const PropertyInfo& property, intptr_t raw, bool ownsString)
{
    switch (property.Type()) {
    case HOST_DT_STRING: {
        HSZ handle = HSZ(raw);
        // The text is copied out before the handle is destroyed.
        std::string text = m_strings.Text(handle);
        if (ownsString)
            m_strings.Destroy(handle);
        return Value(std::move(text));
    }
    case HOST_DT_SHORT:
    case HOST_DT_BOOL:
    case HOST_DT_ENUM: return Value(int(int16_t(raw)));
    case HOST_DT_LONG: return Value(int(int32_t(raw)));
    // Goes through unsigned, so a colour with its top bit set reaches the program as a positive
    // number.
    case HOST_DT_COLOR: return Value(static_cast<long long>(uint32_t(raw)));
    case HOST_DT_PICTURE: {
        // The program gets the handle; the reference the read took goes
        // back, since the control still holds its own.
        HPIC picture = HPIC(raw);
        if (ownsString)
            ReleasePicture(picture);
        return Value(static_cast<long long>(picture));
    }
    case HOST_DT_REAL: {
        uint32_t bits = uint32_t(raw);
        float single;
        std::memcpy(&single, &bits, 4);
        return Value(double(single));
    }
    default: return Value();
    }
}

namespace {

// Whether an element is given must agree with the property: an array without one is
// HOST_ERR_INDEX_REQUIRED, and a plain property with one is HOST_ERR_WRONG_ARGUMENTS. GetProperty
// and SetProperty rely on this when they pick the form of the cell from element alone.
const PropertyInfo& CheckedProperty(const ControlRecord& control, int index, std::optional<int32_t> element)
{
    const auto& properties = control.model->properties;
    if (index < 0 || size_t(index) >= properties.size())
        throw RuntimeError(HOST_ERR_NOT_SUPPORTED);
    const PropertyInfo& property = properties[size_t(index)];
    if (property.IsArray() && !element)
        throw RuntimeError(HOST_ERR_INDEX_REQUIRED);
    if (!property.IsArray() && element)
        throw RuntimeError(HOST_ERR_WRONG_ARGUMENTS);
    return property;
}

} // namespace

Value HostState::GetProperty(HCTL handle, int index, std::optional<int32_t> element)
{
    ControlRecord& control = Live(handle);
    const PropertyInfo& property = CheckedProperty(control, index, element);
    ClearErrorText();
    intptr_t raw = 0;
    ERR error;
    if (element) {
        // The value field starts at 0 and is where the control leaves its result; element 3 goes
        // out as {0, 1, HOST_DT_LONG, 3}.
        HostArrayRequest request{0, 1, HOST_DT_LONG, *element};
        error = GetRaw(control, index, &request);
        raw = request.value;
    } else {
        error = GetRaw(control, index, &raw);
    }
    if (error) {
        if (property.Type() == HOST_DT_STRING && raw)
            m_strings.Destroy(HSZ(raw)); // a control that failed after making the string
        if (property.Type() == HOST_DT_PICTURE && raw)
            ReleasePicture(HPIC(raw));
        throw ErrorFor(error);
    }
    return FromRaw(property, raw, true);
}

void HostState::SetProperty(HCTL handle, int index, const Value& value, std::optional<int32_t> element)
{
    ControlRecord& control = Live(handle);
    const PropertyInfo& property = CheckedProperty(control, index, element);
    // Declared out here so that the characters raw points to outlive the call to SetRaw.
    std::string text;
    // Conversion comes before any message, so a value of the wrong type or range throws with the
    // control untouched.
    intptr_t raw = ToRaw(property, value, text);
    ClearErrorText();
    ERR error;
    if (element) {
        HostArrayRequest request{raw, 1, HOST_DT_LONG, *element};
        error = SetRaw(control, index, reinterpret_cast<intptr_t>(&request));
    } else {
        error = SetRaw(control, index, raw);
    }
    if (error)
        throw ErrorFor(error);
}

void HostState::SetErrorText(ERR number, const char* text)
{
    m_errorText = PendingText{number, text ? text : ""};
}

// The pending text is used only if its number matches: text set for error 380 is not shown for a
// failure with 383, which gets the plain error. Text that does not match stays pending until
// ClearErrorText.
RuntimeError HostState::ErrorFor(int32_t number)
{
    if (m_errorText && m_errorText->number == number) {
        RuntimeError error(number, m_errorText->text);
        // Used once, and reset only after the error has been built from it.
        m_errorText.reset();
        return error;
    }
    return RuntimeError(number);
}

} // namespace engine
