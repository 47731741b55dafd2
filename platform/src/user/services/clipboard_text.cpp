/*
 * Converts line breaks in one pass over the bytes, looking one byte ahead on the way out and one
 * byte back on the way in.
 */
#include "user/services/clipboard_text.h"

namespace platform::user {

std::string DesktopTextFromPlatform(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out.push_back(text[i]);
    }
    return out;
}

std::string PlatformTextFromDesktop(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // "a\nb" becomes "a\r\nb", while "a\r\nb" is unchanged; the test for 0 keeps a leading LF
        // from reading before the text.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out.push_back('\r');
        out.push_back(text[i]);
    }
    return out;
}

} // namespace platform::user
