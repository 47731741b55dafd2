// rescomp MANIFEST -o OUTPUT.cpp [--depfile FILE]
// rescomp --ico PICTURE.pix -o OUTPUT.ico
//
// Compiles the resources a manifest lists into a C++ source file for the
// module it is built into, or one `.pix` icon into an .ico file that ships
// beside a program. On an error it says where and why, and leaves no output
// behind.

#include "compiler.h"
#include "source_writer.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

template <typename Text>
bool WriteReplacing(const std::string& path, const Text& text)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(text.data()), std::streamsize(text.size()));
        out.close(); // a failure to write out the last bytes shows here
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string FileNameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int Usage()
{
    std::fprintf(stderr, "usage: rescomp MANIFEST -o OUTPUT.cpp [--depfile FILE]\n"
                         "       rescomp --ico PICTURE.pix -o OUTPUT.ico\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string manifest, output, depfile;
    bool icoFile = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "-o" || arg == "--depfile") && i + 1 < argc)
            (arg == "-o" ? output : depfile) = argv[++i];
        else if (arg == "--ico")
            icoFile = true;
        else if (!arg.empty() && arg[0] != '-' && manifest.empty())
            manifest = arg;
        else
            return Usage();
    }
    if (manifest.empty() || output.empty() || (icoFile && !depfile.empty()))
        return Usage();

    if (icoFile) {
        auto ico = rescomp::CompileIconFile(manifest);
        if (!ico) {
            std::fprintf(stderr, "rescomp: %s\n", ico.Error().c_str());
            return 1;
        }
        if (!WriteReplacing(output, *ico)) {
            std::fprintf(stderr, "rescomp: cannot write %s\n", output.c_str());
            return 1;
        }
        return 0;
    }

    auto module = rescomp::CompileManifest(manifest);
    if (!module) {
        std::fprintf(stderr, "rescomp: %s\n", module.Error().c_str());
        return 1;
    }
    if (!WriteReplacing(output, rescomp::ResourceSource(*module, FileNameOf(manifest)))) {
        std::fprintf(stderr, "rescomp: cannot write %s\n", output.c_str());
        return 1;
    }
    if (!depfile.empty() && !WriteReplacing(depfile, rescomp::DependencyFile(output, module->inputs))) {
        std::fprintf(stderr, "rescomp: cannot write %s\n", depfile.c_str());
        std::remove(output.c_str());
        return 1;
    }
    return 0;
}
