#pragma once
// The C++ source that carries a module's resources: the bytes, the table
// that lists them, and a static object that registers the table with the
// platform while the module starts and unregisters it while it stops.

#include "compiler.h"

#include <string>

namespace rescomp {

std::string ResourceSource(const CompiledModule& module, const std::string& manifestName);
// A make-style dependency line: the output depends on every input.
std::string DependencyFile(const std::string& output, const std::vector<std::string>& inputs);

} // namespace rescomp
