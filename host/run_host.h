// Start-up and shutdown of the standalone edition: the command line, the run of the filter
// window with the emulated filter record, and the clean-up afterwards.
#pragma once

// Replaces the file list's paths with the command line's tokens: blank-separated, double
// quotes group, each cut to 260 characters, empty tokens kept. Returns the number of paths;
// 0 without touching the list for an empty line.
int ParseCommandLine(const char *commandLine);
// The main run; returns 1.
int RunHost();
// The body of WinMain inside the guard of the whole run: resets the host's state, reads the
// command line and runs the host. A fault that nothing else handled shows "Sorry, a
// framework error occured." and ends the run. Returns 0.
int RunHostProgram(const char *commandLine);
// Registers the host's functions with the filter window framework.
void InstallHostServices();
