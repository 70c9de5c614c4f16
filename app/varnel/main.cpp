/*
 * Parses the command line, then either returns the exit code the parser settled on or runs the
 * application.
 */
#include "app/varnel/AppOptions.h"
#include "app/varnel/Application.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = Varnel::ParseAppOptions(args, std::cout, std::cerr);
    if (parsed.exitCode)
        return *parsed.exitCode;
    return Varnel::Application(parsed.options).Run();
}
