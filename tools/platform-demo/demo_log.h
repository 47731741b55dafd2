#pragma once
// What the demo did, one line per event, for the end-to-end test that drives
// it. Each line reaches the file at once, so a reader sees it while the demo
// runs. Without a path nothing is written.

#include <cstdio>
#include <string>

namespace demo {

class DemoLog {
public:
    explicit DemoLog(const std::string& path);
    ~DemoLog();
    DemoLog(const DemoLog&) = delete;
    DemoLog& operator=(const DemoLog&) = delete;

    void Line(const std::string& text);
    bool Open() const { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
};

// The text of an edit box on one line: CR LF as "\n".
std::string OneLine(const std::string& text);

} // namespace demo
