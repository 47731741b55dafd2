#pragma once
// From a manifest to the resources of one module: each entry read and
// converted to the binary form the platform serves.

#include "dib_writer.h"
#include "result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rescomp {

// The resource types, as the platform numbers them.
constexpr uint16_t TypeBitmap = 2;
constexpr uint16_t TypeRcData = 10;
constexpr uint16_t TypeGroupIcon = 14;
constexpr uint16_t TypeVersion = 16;
// The version block is one resource of this number.
constexpr uint16_t VersionBlockId = 1;

struct CompiledResource {
    uint16_t type = 0;
    uint16_t id = 0;  // 0 when the resource has a name
    std::string name;
    Bytes bytes;
};

struct CompiledModule {
    std::vector<CompiledResource> resources;
    std::vector<std::string> inputs; // the manifest and every file it names
};

Result<CompiledModule> CompileManifest(const std::string& manifestPath);

// A `.pix` icon as the bytes of a whole .ico file, the same image an `icon`
// entry of a manifest stores; fails with words that name the file.
Result<Bytes> CompileIconFile(const std::string& pixPath);

// Reads a whole regular file of at most MaxInputSize bytes; fails with
// words that name it.
constexpr size_t MaxInputSize = size_t(64) << 20;
Result<Bytes> ReadFileBytes(const std::string& path);

} // namespace rescomp
