/*
 * Turns a manifest into typed blocks of bytes: it reads the manifest, then the file each picture
 * or data entry names, and converts pictures by kind and extension. Version entries have no file;
 * they gather in one block that is added last. The first failure ends the compile with a text that
 * starts with the manifest's path, so a caller never gets a partial module. Manifest, pictures and
 * data all come in through ReadFileBytes, which holds them to the size limit.
 */
#include "compiler.h"

#include "manifest.h"
#include "pix_image.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace rescomp {
namespace {

// Only `text` is folded to lower case, and only its ASCII letters, so `tail` must be given in
// lower case: "APP.PIX" ends with ".pix".
bool EndsWith(const std::string& text, const std::string& tail)
{
    if (text.size() < tail.size())
        return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        char c = text[text.size() - tail.size() + i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != tail[i])
            return false;
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "res/app.txt" gives "res". A slash at 0 is the root itself, where the substring would be
    // empty.
    return slash == 0 ? "/" : path.substr(0, slash);
}

Result<Bytes> PictureBytes(const ManifestEntry& entry, const Bytes& file)
{
    const bool icon = entry.kind == EntryKind::Icon;
    // The extension alone picks the parser; a file with another one must already be an ICO or BMP
    // file, according to the entry's kind.
    if (EndsWith(entry.file, ".pix")) {
        auto image = ParsePix(std::string(file.begin(), file.end()), icon ? PixUse::Icon : PixUse::Bitmap);
        if (!image)
            return Result<Bytes>::Fail(image.Error());
        if (icon)
            return IcoImage(*image);
        return PackedDib(*image);
    }
    return icon ? CheckedIcoFile(file) : DibFromBmpFile(file);
}

} // namespace

Result<Bytes> ReadFileBytes(const std::string& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
        return Result<Bytes>::Fail("cannot open " + path);
    // Checked before opening, since a pipe or a device could block the read or never end.
    if (!std::filesystem::is_regular_file(status))
        return Result<Bytes>::Fail(path + " is not a regular file");
    const std::string tooLarge = path + " is larger than " + std::to_string(MaxInputSize >> 20) + " MB";
    // On failure file_size answers the largest value of its type, which would pass for too large;
    // the test of `error` leaves such a file to the open and read below.
    if (std::filesystem::file_size(path, error) > MaxInputSize && !error)
        return Result<Bytes>::Fail(tooLarge);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Result<Bytes>::Fail("cannot open " + path);
    // Read in pieces up to the limit, so that a file that grows while it is
    // read cannot take more than that.
    Bytes bytes;
    char piece[65536];
    // The last piece is usually short: read() then fails but gcount() is above 0. A file of 100000
    // bytes comes as 65536, then 34464, then 0, which ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        bytes.insert(bytes.end(), piece, piece + in.gcount());
        if (bytes.size() > MaxInputSize)
            return Result<Bytes>::Fail(tooLarge);
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error.
    if (in.bad())
        return Result<Bytes>::Fail("cannot read " + path);
    return bytes;
}

Result<Bytes> CompileIconFile(const std::string& pixPath)
{
    auto file = ReadFileBytes(pixPath);
    if (!file)
        return Result<Bytes>::Fail(file.Error());
    auto image = ParsePix(std::string(file->begin(), file->end()), PixUse::Icon);
    if (!image)
        return Result<Bytes>::Fail(pixPath + ": " + image.Error());
    auto ico = IcoImage(*image);
    if (!ico)
        return Result<Bytes>::Fail(pixPath + ": " + ico.Error());
    return ico;
}

Result<CompiledModule> CompileManifest(const std::string& manifestPath)
{
    auto fail = [&](const std::string& why) { return Result<CompiledModule>::Fail(manifestPath + ": " + why); };
    auto manifestBytes = ReadFileBytes(manifestPath);
    if (!manifestBytes)
        return fail(manifestBytes.Error());
    auto entries = ParseManifest(std::string(manifestBytes->begin(), manifestBytes->end()), FolderOf(manifestPath));
    if (!entries)
        return fail(entries.Error());

    CompiledModule module;
    module.inputs.push_back(manifestPath);
    Bytes version;
    for (const ManifestEntry& entry : *entries) {
        if (entry.kind == EntryKind::Version) {
            // `name=value` pairs, each ended by a NUL, and one more NUL.
            version.insert(version.end(), entry.name.begin(), entry.name.end());
            version.push_back('=');
            version.insert(version.end(), entry.value.begin(), entry.value.end());
            version.push_back(0);
            continue;
        }
        module.inputs.push_back(entry.file);
        auto file = ReadFileBytes(entry.file);
        if (!file)
            return fail("line " + std::to_string(entry.line) + ": " + file.Error());
        CompiledResource resource;
        resource.id = uint16_t(entry.id);
        resource.name = entry.name;
        if (entry.kind == EntryKind::RcData) {
            resource.type = TypeRcData;
            resource.bytes = std::move(*file);
        } else {
            resource.type = entry.kind == EntryKind::Icon ? TypeGroupIcon : TypeBitmap;
            auto picture = PictureBytes(entry, *file);
            if (!picture)
                return fail("line " + std::to_string(entry.line) + ": " + entry.file + ": " + picture.Error());
            resource.bytes = std::move(*picture);
        }
        module.resources.push_back(std::move(resource));
    }
    // The pairs A=1 and B=2 make 4 bytes each with their NULs, 9 with the closing one. A manifest
    // without version entries gets no version resource.
    if (!version.empty()) {
        version.push_back(0);
        module.resources.push_back({TypeVersion, VersionBlockId, {}, std::move(version)});
    }
    return module;
}

} // namespace rescomp
