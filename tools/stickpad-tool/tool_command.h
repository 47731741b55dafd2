#pragma once
// The command line of stickpad-tool: which command, which folder, and the
// exit status (0 whole / found, 1 damaged / not found, 2 no store or bad use).

#include <iosfwd>
#include <string>
#include <vector>

namespace stickpad::tool {

enum ExitStatus : int { ExitOk = 0, ExitNo = 1, ExitCannot = 2 };

// `args` are the arguments after the program's name.
int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace stickpad::tool
