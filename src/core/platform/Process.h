#pragma once
// This process and others, as the operating system knows them: what a lock file records about its
// owner, whether that owner still runs, and the folders the settings home is chosen from.

#include <cstdint>
#include <filesystem>
#include <string>

namespace penmoor::platform {

std::int64_t CurrentProcessId();

// This computer's name; "localhost" when it cannot be had.
std::string HostName();

// True when a process of that id runs on this computer (also one owned by another user).
bool ProcessRuns(std::int64_t pid);

// The home folder of the account this process runs as, from the account database (for when HOME
// is not set); empty when unknown.
std::filesystem::path AccountHomeFolder();

// The folder of the running program; empty when unknown.
std::filesystem::path ProgramFolder();

}  // namespace penmoor::platform
