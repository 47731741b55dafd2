/*
 * Writes each line to a file that is truncated on opening and closed by the destructor; with no
 * file open, writing does nothing, so callers need no check.
 */
#include "demo_log.h"

namespace demo {

DemoLog::DemoLog(const std::string& path)
{
    if (!path.empty())
        m_file = std::fopen(path.c_str(), "w");
    if (!path.empty() && !m_file)
        std::fprintf(stderr, "platform-demo: cannot write the log %s\n", path.c_str());
}

DemoLog::~DemoLog()
{
    if (m_file)
        std::fclose(m_file);
}

void DemoLog::Line(const std::string& text)
{
    if (!m_file)
        return;
    std::fprintf(m_file, "%s\n", text.c_str());
    std::fflush(m_file);
}

std::string OneLine(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the pair is replaced; a lone CR or LF is copied unchanged.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace demo
