#pragma once
// The folder and the last name of a path, as the file writers split them.

#include <string>

namespace platform::kernel {

// "." for a bare name, "/" for a name in the root folder.
inline std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

inline std::string NameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace platform::kernel
