// PresetInstaller: writes or deletes the Lightroom external-editor preset (.lrtemplate)
// that makes one of the programs appear in Lightroom's "Edit In" menu.
//
// The command line is the whole input:  mode language product version path
// split at single blanks; the path is the rest of the line (blanks included) or
// "uninstall". The parsing, the file text and the message texts below use no
// Win32 calls, so tests link them directly; RunInstaller does the file work and
// shows the one message box.
#pragma once

#include <wchar.h>

enum InstallerMode {
  MODE_NORMAL = 0,   // any mode word other than the two below
  MODE_SILENT = 1,   // "Silent": no message box
  MODE_MESSAGE = 2,  // "Message": only report whether Lightroom is installed
};

// What ParseInstallerCommand found wrong with a command line.
enum CommandProblem {
  CMD_OK = 0,
  CMD_EMPTY,               // nothing on the command line: end without a word
  CMD_INCOMPLETE,          // fewer than mode, language, product, version and path
  CMD_LANGUAGE_TOO_LONG,   // language word over LANGUAGE_MAX
  CMD_PRODUCT_TOO_LONG,    // product word over PRODUCT_MAX
  CMD_VERSION_TOO_LONG,    // version word over VERSION_MAX
  CMD_PRODUCT_NOT_A_NAME,  // product word holds a character not allowed in file names
  CMD_VERSION_NOT_A_NAME,  // version word holds a character not allowed in file names
  CMD_NO_FILE_NAME,        // product and dotless version give no usable file name
  CMD_PATH_NOT_A_PATH,     // the path holds a double quote or a control character
  CMD_PATH_TOO_LONG,       // the path is over PATH_MAX_DOUBLED with backslashes doubled
};

enum {
  LANGUAGE_MAX = 31,
  PRODUCT_MAX = 31,
  VERSION_MAX = 7,
  TITLE_MAX = 39,          // product + " " + version
  PATH_MAX_DOUBLED = 243,  // the program path with every backslash doubled
  PRESET_FILE_MAX = 259,   // full name of the preset file
  MESSAGE_SIZE = 512,      // characters a message is formatted into
  PRESET_TEXT_SIZE = 4096, // bytes that always hold the preset file's text
};

struct InstallerCommand {
  int mode;       // InstallerMode
  int german;     // 1 when the language word is exactly "german"
  int uninstall;  // 1 when the path is "uninstall"
  wchar_t product[PRODUCT_MAX + 1];
  wchar_t version[VERSION_MAX + 1];
  wchar_t dotlessVersion[VERSION_MAX + 1];  // the version without its dots: 1.09 gives 109
  wchar_t title[TITLE_MAX + 1];             // product + " " + version
  wchar_t escapedPath[PATH_MAX_DOUBLED + 1];  // program path, backslashes doubled
};

// The part of a full process command line after the program name, as WinMain gets it.
const wchar_t* SkipProgramName(const wchar_t* fullCommandLine);

// Splits and checks a command line (without the program name). Fills cmd as far as
// the line allows, so that mode and language are known for a problem message too.
int ParseInstallerCommand(const wchar_t* commandLine, InstallerCommand* cmd);

// The 36-character Lightroom preset identifier of a product word (exact comparison).
const char* ChooseProductIdentifier(const wchar_t* product);

// The preset file's name inside the preset folder: product + dotless version + ".lrtemplate".
// Returns 0 when it does not fit into outSize characters.
int BuildPresetFileName(const InstallerCommand* cmd, wchar_t* out, int outSize);

// The twelve lines of the preset file in UTF-8, each ending in CR LF.
// Returns the byte count, or -1 when outSize is too small.
int BuildPresetText(const InstallerCommand* cmd, char* out, int outSize);

// Message texts, formatted into out (at most outSize characters with the terminator).
void FormatInstallResult(int german, int found, const wchar_t* product, wchar_t* out, int outSize);
void FormatWriteFailure(int german, const wchar_t* presetFile, const wchar_t* product,
                        wchar_t* out, int outSize);
void FormatCommandProblem(int german, int problem, wchar_t* out, int outSize);

// The program: command line (without the program name) in, exit code out (always 0).
int RunInstaller(const wchar_t* commandLine);
// Shows the installed text (found != 0) or the not-found text in the command's language.
void ShowInstallResult(const InstallerCommand* cmd, int found);
// One task-modal information box with the installer's caption.
void ShowInstallerMessage(const wchar_t* text);
