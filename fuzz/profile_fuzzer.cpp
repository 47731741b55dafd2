// Private profile files: the input's text read and edited in memory (every
// lookup and edit of the profile reader), then written to a file and read
// and edited through the public calls. One promise is checked on the way: a
// key set with a writable section, key and value reads back as that value.
//
// Input: three bytes giving the lengths (each taken modulo 24) of a section
// name, a key and a value that follow them, then the file's text.

#include "fuzz_target.h"

#include "kernel/atomic_file.h"
#include "kernel/profile_file.h"
#include "platform/kernel.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using platform::kernel::ProfileText;

bool HasOuterBlanks(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !s.empty() && (blank(s.front()) || blank(s.back()));
}

// A folder of this process's own for the file the public calls use.
const std::string& ProfilePath()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/profile_fuzz.XXXXXX";
        if (!mkdtemp(folder.data()))
            std::abort();
        static std::string made = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        // Edits replace the file many thousand times a second: no waiting
        // for the disk.
        platform::kernel::SetFileSyncEnabled(false);
        return folder + "/fuzz.ini";
    }();
    return path;
}

void WriteFile(const std::string& path, std::string_view text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size())
        std::abort();
    std::fclose(file);
}

void InMemory(std::string_view section, std::string_view key, std::string_view value, std::string_view text)
{
    ProfileText profile{std::string(text)};
    if (auto found = profile.FindValue(section, key))
        platform::kernel::ProfileValueAsInt(*found);
    profile.SectionNames();
    profile.KeyNames(section);
    profile.WithoutKey(section, key);
    profile.WithoutSection(section);

    const ProfileText written(profile.WithValue(section, key, value));
    if (!section.empty() && ProfileText::IsWritableSection(section) && ProfileText::IsWritableKey(key) &&
        ProfileText::IsWritableValue(value) && !HasOuterBlanks(section) && !HasOuterBlanks(key) &&
        !HasOuterBlanks(value)) {
        auto readBack = written.FindValue(section, key);
        if (!readBack || *readBack != value) {
            std::fprintf(stderr, "profile: a key set to \"%.*s\" reads back as %s\"%.*s\"\n", int(value.size()),
                         value.data(), readBack ? "" : "missing ", readBack ? int(readBack->size()) : 0,
                         readBack ? readBack->data() : "");
            std::abort();
        }
    }
}

void ThroughTheCalls(const std::string& section, const std::string& key, const std::string& value,
                     std::string_view text, int bufferSize)
{
    const std::string& path = ProfilePath();
    WriteFile(path, text);
    // Exactly as large as it says, so a write past it is caught.
    auto buffer = std::make_unique<char[]>(size_t(bufferSize));
    GetPrivateProfileString(section.c_str(), key.c_str(), "default", buffer.get(), bufferSize, path.c_str());
    GetPrivateProfileString(section.c_str(), nullptr, "", buffer.get(), bufferSize, path.c_str());
    GetPrivateProfileString(nullptr, nullptr, "", buffer.get(), bufferSize, path.c_str());
    GetPrivateProfileInt(section.c_str(), key.c_str(), -1, path.c_str());
    WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), path.c_str());
    WritePrivateProfileString(section.c_str(), key.c_str(), nullptr, path.c_str());
    WritePrivateProfileString(section.c_str(), nullptr, nullptr, path.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    size_t lengths[3] = {size_t(data[0] % 24), size_t(data[1] % 24), size_t(data[2] % 24)};
    size_t at = 3;
    std::string_view parts[3];
    for (int i = 0; i < 3; ++i) {
        size_t n = std::min(lengths[i], size - at);
        parts[i] = std::string_view(reinterpret_cast<const char*>(data + at), n);
        at += n;
    }
    std::string_view text(reinterpret_cast<const char*>(data + at), size - at);
    InMemory(parts[0], parts[1], parts[2], text);
    ThroughTheCalls(std::string(parts[0]), std::string(parts[1]), std::string(parts[2]), text,
                    1 + data[0] / 24 % 8 * 8);
    return 0;
}
