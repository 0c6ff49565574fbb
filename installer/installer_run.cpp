// PresetInstaller's run: finds Lightroom's preset folder in the user's application
// data, writes or deletes the preset file and shows at most one message box.
#include <windows.h>
#include <shlobj.h>

#include "imaging/user_files.h"
#include "preset_installer.h"

namespace {

// Paths are built in buffers twice the classic limit so that an overlong name is
// seen and refused instead of being cut short.
enum { PATH_BUFFER = 2 * MAX_PATH };

int JoinText(wchar_t* out, int outSize, const wchar_t* a, const wchar_t* b) {
  size_t la = wcslen(a), lb = wcslen(b);
  if (la + lb >= (size_t)outSize) return 0;
  wmemmove(out, a, la);
  wmemcpy(out + la, b, lb + 1);
  return 1;
}

// Whether a folder exists; the name may end in a backslash.
bool FolderExists(const wchar_t* folder) {
  wchar_t name[PATH_BUFFER];
  if (!JoinText(name, PATH_BUFFER, folder, L"")) return false;
  size_t n = wcslen(name);
  if (n > 3 && name[n - 1] == L'\\') name[n - 1] = 0;
  DWORD attributes = GetFileAttributesW(name);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates the folder's last level; the name may end in a backslash.
void CreateLastFolder(const wchar_t* folder) {
  wchar_t name[PATH_BUFFER];
  if (!JoinText(name, PATH_BUFFER, folder, L"")) return;
  size_t n = wcslen(name);
  if (n > 3 && name[n - 1] == L'\\') name[n - 1] = 0;
  CreateDirectoryW(name, NULL);
}

// Writes the preset by the rule of every writer of user files: into a new file in the
// same folder, renamed over the old one, so that a failed write leaves an existing preset
// as it was; a read-only preset is not replaced.
bool WritePresetFile(const wchar_t* file, const char* text, int length) {
  wchar_t temp[userfile::kMaxPathChars + 1];
  FILE* f = userfile::CreateTemp(file, "wb", temp, sizeof temp / sizeof temp[0]);
  if (!f) return false;
  bool ok = length >= 0 && fwrite(text, 1, (size_t)length, f) == (size_t)length;
  return userfile::Replace(f, temp, file, ok);
}

}  // namespace

void ShowInstallerMessage(const wchar_t* text) {
  MessageBoxW(NULL, text, L"PresetInstaller", MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

void ShowInstallResult(const InstallerCommand* cmd, int found) {
  wchar_t text[MESSAGE_SIZE];
  FormatInstallResult(cmd->german, found, cmd->product, text, MESSAGE_SIZE);
  ShowInstallerMessage(text);
}

int RunInstaller(const wchar_t* commandLine) {
  InstallerCommand cmd;
  int problem = ParseInstallerCommand(commandLine, &cmd);
  if (problem == CMD_EMPTY) return 0;
  const bool silent = cmd.mode == MODE_SILENT;
  if (problem != CMD_OK) {
    // a malformed line changes nothing and, unless silent, says why
    if (!silent) {
      wchar_t text[MESSAGE_SIZE];
      FormatCommandProblem(cmd.german, problem, text, MESSAGE_SIZE);
      ShowInstallerMessage(text);
    }
    return 0;
  }

  wchar_t appData[MAX_PATH] = L"";
  if (FAILED(SHGetFolderPathW(NULL, CSIDL_APPDATA, NULL, SHGFP_TYPE_CURRENT, appData)) ||
      !appData[0])
    return 0;
  size_t n = wcslen(appData);
  const wchar_t* sub = appData[n - 1] == L'\\' ? L"Adobe\\Lightroom\\" : L"\\Adobe\\Lightroom\\";
  wchar_t lightroom[PATH_BUFFER];
  const bool lightroomNamed = JoinText(lightroom, PATH_BUFFER, appData, sub) != 0;

  if (cmd.mode == MODE_MESSAGE) {
    ShowInstallResult(&cmd, lightroomNamed && FolderExists(lightroom));
    return 0;
  }

  wchar_t presetFolder[PATH_BUFFER] = L"", fileName[PRODUCT_MAX + VERSION_MAX + 16] = L"";
  wchar_t presetFile[PATH_BUFFER] = L"";
  BuildPresetFileName(&cmd, fileName, PRODUCT_MAX + VERSION_MAX + 16);
  const bool folderNamed =
      lightroomNamed && JoinText(presetFolder, PATH_BUFFER, lightroom, L"External Editor Presets\\");
  const bool fileNamed = folderNamed && fileName[0] &&
                         JoinText(presetFile, PATH_BUFFER, presetFolder, fileName) &&
                         wcslen(presetFile) <= PRESET_FILE_MAX;

  if (cmd.uninstall) {
    // deleting a preset that is not there is not worth a word
    if (fileNamed) DeleteFileW(presetFile);
    return 0;
  }

  // only the last level is created: without Lightroom's own folder this fails
  if (folderNamed && !FolderExists(presetFolder)) CreateLastFolder(presetFolder);
  const bool folderReady = folderNamed && FolderExists(presetFolder);
  if (!folderReady && !(lightroomNamed && FolderExists(lightroom))) {
    if (!silent) ShowInstallResult(&cmd, 0);
    return 0;
  }

  char text[PRESET_TEXT_SIZE];
  int length = BuildPresetText(&cmd, text, PRESET_TEXT_SIZE);
  if (!fileNamed || length < 0 || !WritePresetFile(presetFile, text, length)) {
    // Lightroom is there, but the preset could not be written (access, disk, length)
    if (!silent) {
      wchar_t message[MESSAGE_SIZE];
      FormatWriteFailure(cmd.german, presetFile[0] ? presetFile : fileName, cmd.product, message,
                         MESSAGE_SIZE);
      ShowInstallerMessage(message);
    }
    return 0;
  }
  if (!silent) ShowInstallResult(&cmd, 1);
  return 0;
}
