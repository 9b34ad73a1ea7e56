#pragma once
// Starting an outside program (the picture converter, the e-book converter) and waiting for it.

#include <filesystem>
#include <string>
#include <vector>

namespace penmoor::platform {

// Runs the program with the arguments as they stand (no shell, so no value can change the command)
// and waits for it to end. Gives its exit status, or -1 when it could not be started or did not
// end normally. Its standard output and error go where the caller's go.
int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// The same with the program's standard output and error written to the given file (replaced), for
// talkative programs whose messages are wanted only when something went wrong.
int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& outputFile);

}  // namespace penmoor::platform
