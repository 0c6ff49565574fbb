// Start-up and shutdown of the standalone edition: the command line, the run of the filter
// window with the emulated filter record, and the clean-up afterwards.
#pragma once

// Replaces the file list's paths with the command line's tokens: blank-separated, double
// quotes group, each cut to 260 characters, empty tokens kept. Returns the number of paths;
// 0 without touching the list for an empty line.
int ParseCommandLine(const char *commandLine);
// 1 in a program of the Lightroom edition, 0 in the standalone edition: for product code,
// which both editions share compiled once (registry keys, texts that name Open or Save As).
int IsLightroomEdition();
// Until the product gives its title (when it builds its controls) the boxes of start-up, a
// missing image library at the first open for one, are captioned with the program's name
// (its file name without the extension).
void NameBoxesBeforeTheProduct();
// The main run; returns 1.
int RunHost();

struct FilterRecord;
struct BigDocumentRecord;
// The steps of a run that both editions share. PrepareHostRun, before any image opens:
// publishes the records (which the caller keeps for the whole run) and the call state,
// allocates the parameter block, prepares the render tables and the filter state, clears the
// arrays and reads the host settings; false (after a message) when the parameter block cannot
// be had. OpenFirstImage: the first path of the file list that opens becomes the open image;
// each one that does not open is reported and leaves the list. 1 when one opened.
// FinishHostRun, after the window: frees the per-image tables, the arrays, the libraries and
// the fonts, and writes the host's registry values.
bool PrepareHostRun(FilterRecord &record, BigDocumentRecord &bigDocument);
int OpenFirstImage();
void FinishHostRun();
// The body of WinMain inside the guard of the whole run: resets the host's state, reads the
// command line and runs the host. A fault that nothing else handled shows "Sorry, a
// framework error occured." and ends the run. Returns 0.
int RunHostProgram(const char *commandLine);
// Registers the host's functions with the filter window framework.
void InstallHostServices();
