/*
 * Builds two texts in memory: C++ source that holds a module's resources, and a make rule for the
 * files it came from. ResourceSource writes one byte array per resource, then a table whose
 * entries refer to the arrays by the same index, then an object that registers the table. The
 * order matters, since the later parts of the generated source use names declared above them.
 */
#include "source_writer.h"

#include <cstdio>

namespace rescomp {
namespace {

std::string StringLiteral(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char escaped[8];
            // Three octal digits are the most such an escape can take, so a digit that follows is
            // not drawn in: a line feed and `1` become \0121. The loop's unsigned char keeps bytes
            // from 0x80 up positive here.
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            out += escaped;
        }
    }
    return out + "\"";
}

// Make's own escapes for a file name in a rule.
std::string MakeEscaped(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            out += '\\';
        // Make reads `$$` as one dollar sign.
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

} // namespace

std::string ResourceSource(const CompiledModule& module, const std::string& manifestName)
{
    std::string out;
    out += "// Made by rescomp from " + manifestName + "; changes here are lost at the next build.\n";
    out += "#include \"platform/resource_table.h\"\n\nnamespace {\n\n";
    for (size_t i = 0; i < module.resources.size(); ++i) {
        const Bytes& bytes = module.resources[i].bytes;
        out += "alignas(8) const unsigned char Resource" + std::to_string(i) + "[] = {";
        for (size_t j = 0; j < bytes.size(); ++j) {
            static const char digits[] = "0123456789abcdef";
            out += j % 16 == 0 ? "\n    0x" : " 0x";
            out += digits[bytes[j] >> 4];
            out += digits[bytes[j] & 0xF];
            out += ',';
        }
        if (bytes.empty())
            out += "0"; // an array cannot be empty; the entry's size stays 0
        out += "\n};\n";
    }
    out += "\nconst platform::ResourceEntry Entries[] = {\n";
    for (size_t i = 0; i < module.resources.size(); ++i) {
        const CompiledResource& resource = module.resources[i];
        out += "    {" + std::to_string(resource.type) + ", " + std::to_string(resource.id) + ", " +
               (resource.name.empty() ? std::string("nullptr") : StringLiteral(resource.name)) + ", Resource" +
               std::to_string(i) + ", " + std::to_string(resource.bytes.size()) + "},\n";
    }
    // A module without resources still gets one blank entry, as C++ has no empty arrays; the count
    // in Table is then 0.
    if (module.resources.empty())
        out += "    {},\n";
    out += "};\n\n";
    out += "const platform::ResourceTable Table = {Entries, " + std::to_string(module.resources.size()) + "};\n\n";
    out += "struct Registration {\n";
    out += "    Registration() { platform::RegisterResourceTable(&Table); }\n";
    out += "    ~Registration() { platform::UnregisterResourceTable(&Table); }\n";
    out += "} registration;\n\n} // namespace\n";
    return out;
}

std::string DependencyFile(const std::string& output, const std::vector<std::string>& inputs)
{
    // Each input goes on a line of its own, joined by a backslash at the end of the line before.
    std::string out = MakeEscaped(output) + ":";
    for (const std::string& input : inputs)
        out += " \\\n  " + MakeEscaped(input);
    return out + "\n";
}

} // namespace rescomp
