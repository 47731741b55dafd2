#pragma once
// The folder of the running test program, where stickpad_data puts the
// program's data files (the test program is built beside the program).

#include <filesystem>
#include <string>

inline std::string ProgramFolderFile(const std::string& name)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}
