// rescomp MANIFEST -o OUTPUT.cpp [--depfile FILE]
// rescomp --ico PICTURE.pix -o OUTPUT.ico
// rescomp --png SIZE PICTURE.pix -o OUTPUT.png
//
// Compiles the resources a manifest lists into a C++ source file for the
// module it is built into, or one `.pix` icon into an .ico file that ships
// beside a program, or into a PNG of SIZE x SIZE pixels for the desktop's
// icon theme. On an error it says where and why, and leaves no output
// behind.

#include "compiler.h"
#include "png_icon.h"
#include "source_writer.h"

#include <cstdio>
#include <charconv>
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

// A size in pixels of plain digits, -1 when it is none.
int PixelSize(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : -1;
}

int Usage()
{
    std::fprintf(stderr, "usage: rescomp MANIFEST -o OUTPUT.cpp [--depfile FILE]\n"
                         "       rescomp --ico PICTURE.pix -o OUTPUT.ico\n"
                         "       rescomp --png SIZE PICTURE.pix -o OUTPUT.png\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string manifest, output, depfile;
    bool icoFile = false;
    int pngSize = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "-o" || arg == "--depfile") && i + 1 < argc)
            (arg == "-o" ? output : depfile) = argv[++i];
        else if (arg == "--ico")
            icoFile = true;
        else if (arg == "--png" && i + 1 < argc && pngSize == 0)
            pngSize = PixelSize(argv[++i]);
        else if (!arg.empty() && arg[0] != '-' && manifest.empty())
            manifest = arg;
        else
            return Usage();
    }
    if (manifest.empty() || output.empty() || ((icoFile || pngSize != 0) && !depfile.empty()) ||
        (icoFile && pngSize != 0) || pngSize < 0)
        return Usage();

    if (pngSize > 0) {
        auto png = rescomp::CompilePngIconFile(manifest, pngSize);
        if (!png) {
            std::fprintf(stderr, "rescomp: %s\n", png.Error().c_str());
            return 1;
        }
        if (!WriteReplacing(output, *png)) {
            std::fprintf(stderr, "rescomp: cannot write %s\n", output.c_str());
            return 1;
        }
        return 0;
    }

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
