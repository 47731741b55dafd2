// stickpad-tool: checks, searches and exports a note store from the command line.

#include "tool_command.h"

#include <iostream>

int main(int argc, char** argv)
{
    return stickpad::tool::RunTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
