// The settings file stickpad.ini beside the program: its one reader and its
// one writer. Every caller names the file itself; nothing is kept open or
// remembered between calls.

#include "stick_pad.h"

#include "engine/files.h"
#include "engine/runtime.h"
#include "platform/kernel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace stickpad {

namespace {

// Text values come back through a buffer of 255 characters, as the index
// lists' readers of old relied on; the note store reads its lists whole.
constexpr int TextBufferSize = 255;

StickPad g_app;

// The numeric default as the integer result takes it: rounded, then cut to
// 16 bits as an integer variable holds it.
int16_t ToInteger16(double value)
{
    if (!std::isfinite(value))
        return 0;
    long long whole = std::llround(std::clamp(value, -2147483648.0, 2147483647.0));
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(whole)));
}

} // namespace

StickPad& App() { return g_app; }

std::string StickPad::IniPath() const { return engine::JoinPath(directory, "stickpad.ini"); }
std::string StickPad::HelpPath() const { return engine::JoinPath(directory, "stickpad.hlp"); }

void ReadIniValue(std::string_view section, std::string_view key, double numericDefault,
                  std::string_view textDefault, std::string& textResult, int16_t& integerResult,
                  const std::string& file)
{
    const std::string sectionText(section), keyText(key);
    if (integerResult != 0) {
        // The profile reader answers the default only for a missing key; a
        // value that holds no number reads as 0.
        integerResult = static_cast<int16_t>(
            GetPrivateProfileInt(sectionText.c_str(), keyText.c_str(), ToInteger16(numericDefault), file.c_str()));
        return;
    }
    char buffer[TextBufferSize];
    const std::string fallback(textDefault);
    int length = GetPrivateProfileString(sectionText.c_str(), keyText.c_str(), fallback.c_str(), buffer,
                                         TextBufferSize, file.c_str());
    textResult.assign(buffer, size_t(std::clamp(length, 0, TextBufferSize - 1)));
}

bool WriteIniValue(std::string_view section, const std::string& file, std::string_view key, std::string_view value)
{
    const std::string sectionText(section), keyText(key), valueText(value);
    if (WritePrivateProfileString(sectionText.c_str(), keyText.c_str(), valueText.c_str(), file.c_str()))
        return true;
    engine::MsgBox("Error updating INI file!", MB_OK | MB_ICONSTOP, "ERROR!");
    return false;
}

int16_t ReadIniInteger(std::string_view section, std::string_view key, double numericDefault)
{
    std::string unused;
    int16_t result = -1;
    ReadIniValue(section, key, numericDefault, "", unused, result, App().IniPath());
    return result;
}

std::string ReadIniText(std::string_view section, std::string_view key, std::string_view textDefault)
{
    std::string result;
    int16_t mode = 0;
    ReadIniValue(section, key, 0, textDefault, result, mode, App().IniPath());
    return result;
}

int32_t TimerIntervalFromSettings()
{
    int16_t seconds = ReadIniInteger("Settings", "timerseconds", DefaultTimerSeconds);
    return int32_t(std::clamp<int16_t>(seconds, 0, 60)) * 1000;
}

} // namespace stickpad
