// Runs the 32-bit PresetInstaller.exe under Wine with real command lines and checks
// the files it leaves in the user's Lightroom folder and the message boxes it shows.
//
// The program finds Lightroom's folder through the application-data special folder,
// which Wine takes from the prefix, not from the environment; so these tests work in
// the test prefix's own application data. They take turns through a named mutex, and
// each starts from and leaves behind an "Adobe" folder that only the tests made.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "preset_installer.h"

namespace {

// Both identifiers are written out here instead of being asked from ChooseProductIdentifier, so a
// change of an identifier in the program makes the file comparisons fail.
const char kRadioraId[] = "6D29B4E7-E851-4C3A-8E62-0B7A14C9D3E5";
const char kGenericId[] = "No-ID-Generated-567363465FA-45453433";
// The file whose presence proves that an Adobe folder is the tests' own. SetUp stops when the
// folder exists without it, and TearDown then deletes nothing.
const wchar_t kMarkerName[] = L"made-by-installer-tests";

// Gives the whole file for a byte-exact comparison, tabs and CR LF included. The title fills two
// lines, and escapedPath must come with its backslashes already doubled: four in the C++ source
// are two in the file.
std::string Expected(const char* id, const char* title, const char* escapedPath) {
  return std::string("s = {\r\n") + "\tid = \"" + id + "\",\r\n" + "\tinternalName = \"" + title +
         "\",\r\n" + "\ttitle = \"" + title + "\",\r\n" + "\ttype = \"ExternalEditor\",\r\n" +
         "\tvalue = {\r\n" + "\t\texternalEditingFormat = \"TIFF_None_16_ProPhotoRGB\",\r\n" +
         "\t\texternalEditingFormat_dpi = 240,\r\n" + "\t\texternalEditorFullPath = \"" +
         escapedPath + "\",\r\n" + "\t},\r\n" + "\tversion = 0,\r\n" + "}\r\n";
}

// The first call only measures, the second converts. The length is passed explicitly, so no
// terminator is counted into the string. For an empty string both calls return 0 and the result is
// empty.
std::string Narrow(const std::wstring& w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), (int)w.size(), nullptr, 0, nullptr, nullptr);
  std::string s(n, 0);
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), (int)w.size(), &s[0], n, nullptr, nullptr);
  return s;
}

// An empty result means failure. SetUp must check for it before building paths, because L"" +
// L"\\Adobe" would name a folder in the root of the current drive.
std::wstring AppData() {
  wchar_t path[MAX_PATH];
  if (FAILED(SHGetFolderPathW(NULL, CSIDL_APPDATA, NULL, SHGFP_TYPE_CURRENT, path))) return L"";
  return path;
}

// Looks for the installer in the folder of the running test program. The + 1 keeps the last
// separator; if there were none, npos + 1 is 0 and the bare file name remains.
std::wstring InstallerExe() {
  wchar_t self[MAX_PATH];
  DWORD n = GetModuleFileNameW(NULL, self, MAX_PATH);
  std::wstring dir(self, n);
  return dir.substr(0, dir.find_last_of(L"\\/") + 1) + L"PresetInstaller.exe";
}

// True for files and folders alike; a failed attribute query counts as missing.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Replaces an existing file. The assertion only leaves this helper: the calling test is marked as
// failed but runs on.
void WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << Narrow(path);
  DWORD written;
  WriteFile(h, bytes.data(), (DWORD)bytes.size(), &written, NULL);
  CloseHandle(h);
}

// A file that cannot be opened gives "<missing>", so it is told apart from an empty file in a
// comparison.
std::string ReadBytes(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes;
  char buffer[4096];
  // A successful read of 0 bytes is the end of the file and ends the loop.
  DWORD got;
  while (ReadFile(h, buffer, sizeof buffer, &got, NULL) && got) bytes.append(buffer, got);
  CloseHandle(h);
  return bytes;
}

// Goes depth first, because RemoveDirectoryW removes only empty folders. Failures are not
// reported; for a folder that does not exist nothing happens.
void RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW fd;
  HANDLE f = FindFirstFileW((path + L"\\*").c_str(), &fd);
  if (f != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = fd.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring full = path + L"\\" + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(full);
      else {
        // DeleteFileW refuses a read-only file, and one of the tests makes a preset read-only.
        SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(full.c_str());
      }
    } while (FindNextFileW(f, &fd));
    // The search handle keeps the folder in use, so it has to be closed before the folder itself
    // is removed.
    FindClose(f);
  }
  RemoveDirectoryW(path.c_str());
}

// Every file and folder below a folder, with each file's bytes.
typedef std::map<std::string, std::string> Tree;

// Keys are paths relative to root with a leading backslash, and a folder's value is "<folder>".
// Comparing two trees therefore shows added, deleted and changed files, and a file turned into a
// folder, but not changed attributes or times. A root that does not exist gives an empty tree.
void ListTree(const std::wstring& root, const std::wstring& rel, Tree* tree) {
  WIN32_FIND_DATAW fd;
  HANDLE f = FindFirstFileW((root + rel + L"\\*").c_str(), &fd);
  if (f == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring name = fd.cFileName;
    if (name == L"." || name == L"..") continue;
    std::wstring r = rel + L"\\" + name;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      (*tree)[Narrow(r)] = "<folder>";
      ListTree(root, r, tree);
    } else {
      (*tree)[Narrow(r)] = ReadBytes(root + r);
    }
  } while (FindNextFileW(f, &fd));
  FindClose(f);
}

Tree ListTree(const std::wstring& root) {
  Tree tree;
  ListTree(root, L"", &tree);
  return tree;
}

// Holds copies of what the window showed, because the window is gone by the time the tests
// compare.
struct MessageBoxSeen {
  std::wstring className, caption, text;
  bool hasIcon;
};

// The exit code starts at a value other than 0, so a run that never started cannot pass for a good
// one.
struct InstallerRun {
  bool started = false, finished = false;
  DWORD exitCode = 0xFFFFFFFF;
  std::vector<MessageBoxSeen> boxes;
};

struct FindContext {
  DWORD pid;
  std::vector<HWND> windows;
};

// Called by EnumWindows for each top-level window, with the FindContext behind lp. It returns TRUE
// even after a match, since FALSE would end the enumeration and hide a second box.
BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lp) {
  FindContext* c = (FindContext*)lp;
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == c->pid && IsWindowVisible(hwnd)) c->windows.push_back(hwnd);
  return TRUE;
}

// Runs PresetInstaller.exe with the given arguments. Every window it shows is read
// (class, caption, message text) and closed with OK, so a box never blocks the test.
InstallerRun RunInstallerExe(const std::wstring& args) {
  InstallerRun run;
  std::wstring exe = InstallerExe();
  std::wstring line = L"\"" + exe + L"\" " + args;
  // CreateProcessW may write into its command line, so it gets a modifiable copy with its own
  // terminator.
  std::vector<wchar_t> buffer(line.begin(), line.end());
  buffer.push_back(0);
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessW(exe.c_str(), buffer.data(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
    ADD_FAILURE() << "cannot start " << Narrow(exe) << " (error " << GetLastError() << ")";
    return run;
  }
  run.started = true;
  // A box can still be open on the next turn, after its OK was posted. Without this list it would
  // be counted twice and ExpectOneBox would fail.
  std::vector<HWND> handled;
  for (int tick = 0; tick < 1500; tick++) {  // 30 s
    // This wait is also the loop's pause: up to 20 ms per turn while the program runs. The windows
    // are looked at once more after the exit is noticed, before the loop ends.
    bool exited = WaitForSingleObject(pi.hProcess, 20) == WAIT_OBJECT_0;
    FindContext c = {pi.dwProcessId, {}};
    EnumWindows(CollectWindow, (LPARAM)&c);
    for (HWND w : c.windows) {
      bool seen = false;
      for (HWND h : handled) seen = seen || h == w;
      if (seen) continue;
      MessageBoxSeen box;
      wchar_t text[2048];
      GetClassNameW(w, text, 2048);
      box.className = text;
      GetWindowTextW(w, text, 2048);
      box.caption = text;
      // The buffer still holds the caption. If the window has no such control, the text must come
      // out empty and not as a copy of the caption.
      text[0] = 0;
      GetDlgItemTextW(w, 0xFFFF, text, 2048);  // the message text of a message box
      box.text = text;
      HWND icon = GetDlgItem(w, 0x0440);  // the icon of a message box, as Wine lays it out
      box.hasIcon = icon && SendMessageW(icon, STM_GETICON, 0, 0) != 0;
      run.boxes.push_back(box);
      handled.push_back(w);
      // Posted, not sent, so the test does not wait for the other process to handle the message.
      PostMessageW(w, WM_COMMAND, IDOK, 0);
    }
    if (exited) {
      run.finished = true;
      break;
    }
  }
  if (!run.finished) {
    // A program that hangs is ended here so that it cannot disturb the tests that follow.
    // TerminateProcess returns before the process is gone, hence the wait; the exit code read
    // below is then 99.
    TerminateProcess(pi.hProcess, 99);
    WaitForSingleObject(pi.hProcess, 5000);
    ADD_FAILURE() << "PresetInstaller did not end: " << Narrow(args);
  }
  GetExitCodeProcess(pi.hProcess, &run.exitCode);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return run;
}

// Takes the expected text from the program's own formatter, so these tests check which text is
// shown. The wording itself is compared with literals in preset_text_test.cpp.
std::wstring InstallResultText(int german, int found, const wchar_t* product) {
  wchar_t text[MESSAGE_SIZE];
  FormatInstallResult(german, found, product, text, MESSAGE_SIZE);
  return text;
}

// A test body starts with an Adobe folder but no Lightroom folder, which the program reports as
// Lightroom not found. A test that wants Lightroom present calls MakeLightroom or MakePresetFolder
// first.
class PresetInstallerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name makes the mutex common to separate test processes, so they wait for one another
    // even when a runner starts them in parallel. It is created unowned; the wait below takes it.
    mutex_ = CreateMutexW(NULL, FALSE, L"QuorvanePresetInstallerTests");
    ASSERT_NE(mutex_, (HANDLE)NULL);
    DWORD w = WaitForSingleObject(mutex_, 240000);
    // WAIT_ABANDONED also gives ownership: an earlier test process ended without releasing the
    // mutex. What it left in the marked Adobe folder is cleared by ResetAdobe.
    ASSERT_TRUE(w == WAIT_OBJECT_0 || w == WAIT_ABANDONED) << "waited too long for the other tests";
    // Set only once the mutex is owned. Google Test calls TearDown even after a fatal failure in
    // SetUp, and a mutex may be released only by its owner.
    locked_ = true;
    appData_ = AppData();
    ASSERT_FALSE(appData_.empty());
    adobe_ = appData_ + L"\\Adobe";
    lightroom_ = adobe_ + L"\\Lightroom";
    presets_ = lightroom_ + L"\\External Editor Presets";
    // never touch an Adobe folder that these tests did not make
    ASSERT_TRUE(!Exists(adobe_) || Exists(adobe_ + L"\\" + kMarkerName))
        << "the application data already holds an Adobe folder: " << Narrow(adobe_);
    ResetAdobe();
  }

  // An Adobe folder with nothing but the tests' marker in it.
  void ResetAdobe() {
    // Removes the marker as well, so this may run only after SetUp's marker check has passed.
    RemoveTree(adobe_);
    // CreateDirectoryW fails on an existing folder, so an incomplete removal shows up here.
    ASSERT_TRUE(CreateDirectoryW(adobe_.c_str(), NULL));
    WriteBytes(adobe_ + L"\\" + kMarkerName, "");
  }

  void TearDown() override {
    // If the wait for the mutex failed, adobe_ is still empty and the folder of the test now
    // running is left alone. The marker is checked again to spare a foreign folder that made SetUp
    // stop. The folder goes before the mutex is released, otherwise the next test could start in
    // the middle of the removal.
    if (!adobe_.empty() && Exists(adobe_ + L"\\" + kMarkerName)) RemoveTree(adobe_);
    if (locked_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
  }

  void MakeLightroom() { ASSERT_TRUE(CreateDirectoryW(lightroom_.c_str(), NULL)); }
  // Calls MakeLightroom itself, so a test must not call both: creating the same folder twice
  // fails.
  void MakePresetFolder() {
    MakeLightroom();
    ASSERT_TRUE(CreateDirectoryW(presets_.c_str(), NULL));
  }

  // Runs the program and expects exactly one message box with this text.
  void ExpectOneBox(const std::wstring& args, const std::wstring& text) {
    InstallerRun run = RunInstallerExe(args);
    ASSERT_TRUE(run.finished);
    // The exit code is 0 for refused lines and failed writes too, so the box is the only sign of
    // trouble.
    EXPECT_EQ(run.exitCode, 0u);
    // A fatal check, because the lines below read boxes[0].
    ASSERT_EQ(run.boxes.size(), 1u) << Narrow(args);
    EXPECT_EQ(run.boxes[0].className, L"#32770");
    EXPECT_EQ(run.boxes[0].caption, L"PresetInstaller");
    EXPECT_EQ(Narrow(run.boxes[0].text), Narrow(text)) << Narrow(args);
    EXPECT_TRUE(run.boxes[0].hasIcon);
  }

  // Runs the program and expects it to show nothing.
  void ExpectNoBox(const std::wstring& args) {
    InstallerRun run = RunInstallerExe(args);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    // The message reads boxes[0], which is fine because it is evaluated only when the check fails,
    // and then there is at least one box.
    EXPECT_EQ(run.boxes.size(), 0u) << Narrow(args) << ": " << Narrow(run.boxes[0].text);
  }

  // The paths stay empty until SetUp has the mutex. lightroom_ and presets_ are only names; the
  // folders exist once a test has made them.
  HANDLE mutex_ = NULL;
  bool locked_ = false;
  std::wstring appData_, adobe_, lightroom_, presets_;
};

TEST_F(PresetInstallerRun, TheProgramIs32Bit) {
  std::string exe = ReadBytes(InstallerExe());
  // Makes sure that the four bytes at 0x3C can be read. They hold the offset of the PE header.
  ASSERT_GT(exe.size(), 0x100u);
  ASSERT_EQ(exe.substr(0, 2), "MZ");
  uint32_t pe = *(const uint32_t*)(exe.data() + 0x3C);
  // The 6 bytes are the 4-byte signature and the 2-byte machine type read below.
  ASSERT_LT(pe + 6, exe.size());
  // The length 4 is needed because a string built from the literal alone would end at its first
  // zero byte, after "PE".
  EXPECT_EQ(exe.substr(pe, 4), std::string("PE\0\0", 4));
  EXPECT_EQ(*(const uint16_t*)(exe.data() + pe + 4), 0x014C);  // i386
}

TEST_F(PresetInstallerRun, SilentInstallWritesTheExamplePresetAndShowsNothing) {
  MakeLightroom();
  ExpectNoBox(L"Silent german Radiora 1.09 C:\\Apps\\Radiora\\Radiora.exe");
  Tree tree = ListTree(lightroom_);
  // Two entries, the folder and the preset: the program made the missing preset folder itself and
  // left no other file. The count is checked first because operator[] below would add a missing
  // key.
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree["\\External Editor Presets"], "<folder>");
  EXPECT_EQ(tree["\\External Editor Presets\\Radiora109.lrtemplate"],
            Expected(kRadioraId, "Radiora 1.09", "C:\\\\Apps\\\\Radiora\\\\Radiora.exe"));
}

TEST_F(PresetInstallerRun, InstallReportsAndOverwritesTheSameFile) {
  MakePresetFolder();
  WriteBytes(presets_ + L"\\Keenwick209.lrtemplate", "other");
  ExpectOneBox(L"Install english Huevara 1.09 C:\\Program Files\\Quorvane\\Huevara\\Huevara.exe",
               InstallResultText(0, 1, L"Huevara"));
  EXPECT_EQ(ReadBytes(presets_ + L"\\Huevara109.lrtemplate"),
            Expected(kGenericId, "Huevara 1.09",
                     "C:\\\\Program Files\\\\Quorvane\\\\Huevara\\\\Huevara.exe"));

  // Same product and version, so the same file name. The new path is shorter than the first one,
  // so remains of the old text would show at the end of the file.
  ExpectOneBox(L"Install german Huevara 1.09 D:\\Huevara\\Huevara.exe",
               InstallResultText(1, 1, L"Huevara"));
  Tree tree = ListTree(presets_);
  ASSERT_EQ(tree.size(), 2u);  // no second preset, no temporary file left
  EXPECT_EQ(tree["\\Keenwick209.lrtemplate"], "other");
  EXPECT_EQ(tree["\\Huevara109.lrtemplate"],
            Expected(kGenericId, "Huevara 1.09", "D:\\\\Huevara\\\\Huevara.exe"));
}

TEST_F(PresetInstallerRun, ProductWordIsComparedExactly) {
  MakePresetFolder();
  // A lower-case product word is not refused; it gets the generic identifier and keeps its
  // spelling in file name and title.
  ExpectNoBox(L"Silent english radiora 1.09 C:\\r.exe");
  EXPECT_EQ(ReadBytes(presets_ + L"\\radiora109.lrtemplate"),
            Expected(kGenericId, "radiora 1.09", "C:\\\\r.exe"));
}

TEST_F(PresetInstallerRun, MessageModeReportsWithoutWriting) {
  Tree before = ListTree(adobe_);
  // The x only fills the place of the path. Without a fifth part the line would be refused as
  // incomplete.
  ExpectOneBox(L"Message english Radiora 1.09 x", InstallResultText(0, 0, L"Radiora"));
  EXPECT_EQ(ListTree(adobe_), before);

  MakeLightroom();
  before = ListTree(adobe_);
  ExpectOneBox(L"Message german Radiora 1.09 x", InstallResultText(1, 1, L"Radiora"));
  EXPECT_EQ(ListTree(adobe_), before);  // not even the preset folder
}

TEST_F(PresetInstallerRun, UninstallDeletesOnlyThatPreset) {
  MakePresetFolder();
  // The neighbours are another version, another product and a longer name with the same beginning;
  // the folder made below has the name without its extension. Deleting by prefix or pattern would
  // hit one of them.
  for (const wchar_t* name : {L"Radiora109.lrtemplate", L"Radiora108.lrtemplate",
                              L"Keenwick209.lrtemplate", L"Radiora109.lrtemplate.txt"})
    WriteBytes(presets_ + L"\\" + name, Narrow(name));
  ASSERT_TRUE(CreateDirectoryW((presets_ + L"\\Radiora109").c_str(), NULL));
  Tree before = ListTree(adobe_);

  // Not silent, and still no box: a successful uninstall says nothing in the normal mode either.
  ExpectNoBox(L"Install english Radiora 1.09 uninstall");
  Tree after = ListTree(adobe_);
  // Takes the one expected deletion out of the old picture, which then serves for the second run
  // too.
  before.erase("\\Lightroom\\External Editor Presets\\Radiora109.lrtemplate");
  EXPECT_EQ(after, before);

  // once more, with the preset gone: still no word, nothing else touched
  ExpectNoBox(L"Install english Radiora 1.09 uninstall");
  EXPECT_EQ(ListTree(adobe_), before);

  // without a preset folder, uninstalling does not make one
  RemoveTree(presets_);
  ExpectNoBox(L"Silent german Radiora 1.09 uninstall");
  EXPECT_FALSE(Exists(presets_));
}

TEST_F(PresetInstallerRun, MissingLightroomGivesNotFoundAndWritesNothing) {
  Tree before = ListTree(adobe_);
  ExpectOneBox(L"Install english Radiora 1.09 C:\\Apps\\Radiora\\Radiora.exe",
               InstallResultText(0, 0, L"Radiora"));
  ExpectOneBox(L"Install german Tintora 2.09 C:\\Apps\\Tintora\\Tintora.exe",
               InstallResultText(1, 0, L"Tintora"));
  // The same failure as above, but the silent mode suppresses the not-found box as well.
  ExpectNoBox(L"Silent english Radiora 1.09 C:\\Apps\\Radiora\\Radiora.exe");
  EXPECT_EQ(ListTree(adobe_), before);
  EXPECT_FALSE(Exists(lightroom_));
}

TEST_F(PresetInstallerRun, APresetThatCannotBeWrittenIsReportedAndKept) {
  MakePresetFolder();
  // a folder in the preset's place: the file can be neither created nor replaced
  ASSERT_TRUE(CreateDirectoryW((presets_ + L"\\Radiora109.lrtemplate").c_str(), NULL));
  Tree before = ListTree(adobe_);
  wchar_t text[MESSAGE_SIZE];
  // The expected text holds the full file name built from presets_, so the program must arrive at
  // the very same folder.
  FormatWriteFailure(0, (presets_ + L"\\Radiora109.lrtemplate").c_str(), L"Radiora", text,
                     MESSAGE_SIZE);
  ExpectOneBox(L"Install english Radiora 1.09 C:\\r.exe", text);
  EXPECT_EQ(ListTree(adobe_), before);  // no temporary file left behind

  // a read-only preset is not replaced either
  const std::wstring kept = presets_ + L"\\Keenwick209.lrtemplate";
  WriteBytes(kept, "the user's own");
  ASSERT_TRUE(SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_READONLY));
  before = ListTree(adobe_);
  FormatWriteFailure(0, kept.c_str(), L"Keenwick", text, MESSAGE_SIZE);
  ExpectOneBox(L"Install english Keenwick 2.09 C:\\k.exe", text);
  // The comparison below sees names and bytes, not attributes, so the flag can be cleared first.
  SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ListTree(adobe_), before);
  EXPECT_EQ(ReadBytes(kept), "the user's own");
}

// Each line changes nothing anywhere below the application data's Adobe folder (nor
// next to it) and says why. Its silent form says nothing, and the normal form run
// after it shows that the 32-bit program did run here.
TEST_F(PresetInstallerRun, MalformedLinesChangeNothingAndSayWhyUnlessSilent) {
  // One character over both LANGUAGE_MAX and PRODUCT_MAX, which are 31.
  const std::wstring longWord(32, L'w');
  // german is the language the message must appear in, which is English while the language word is
  // missing or too long. The overlong path is 3 + 240 = 243 characters, and its one backslash
  // doubled makes 244, one over the limit.
  const struct {
    std::wstring args;
    int problem, german;
  } cases[] = {
      {L"Install", CMD_INCOMPLETE, 0},
      {L"Install german Radiora 1.09", CMD_INCOMPLETE, 1},
      {L"Silent english Radiora 1.09", CMD_INCOMPLETE, 0},
      {L"Install " + longWord + L" Radiora 1.09 C:\\r.exe", CMD_LANGUAGE_TOO_LONG, 0},
      {L"Install german " + longWord + L" 1.09 C:\\r.exe", CMD_PRODUCT_TOO_LONG, 1},
      {L"Silent english Radiora 1.09.123 C:\\r.exe", CMD_VERSION_TOO_LONG, 0},
      {L"Install english Radiora 1.09 C:\\" + std::wstring(240, L'p'), CMD_PATH_TOO_LONG, 0},
      {L"Install english ..\\Victim 1.09 C:\\r.exe", CMD_PRODUCT_NOT_A_NAME, 0},
      {L"Silent german ..\\..\\..\\Victim 1.09 C:\\r.exe", CMD_PRODUCT_NOT_A_NAME, 1},
      {L"Install english ..\\Victim 1.09 uninstall", CMD_PRODUCT_NOT_A_NAME, 0},
      {L"Silent english ..\\..\\Victim 1.09 uninstall", CMD_PRODUCT_NOT_A_NAME, 0},
      {L"Install english C:Victim 1.09 C:\\r.exe", CMD_PRODUCT_NOT_A_NAME, 0},
      {L"Install english Victim 1\\..\\9 C:\\r.exe", CMD_VERSION_NOT_A_NAME, 0},
      {L"Install german Victim 1/9 uninstall", CMD_VERSION_NOT_A_NAME, 1},
      {L"Install english CON . C:\\r.exe", CMD_NO_FILE_NAME, 0},
      {L"Install english Radiora 1.09 C:\\a\"b.exe", CMD_PATH_NOT_A_PATH, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.args));
    // Each case needs a fresh folder, also because MakePresetFolder fails on folders left from the
    // case before.
    ResetAdobe();
    MakePresetFolder();
    WriteBytes(presets_ + L"\\Radiora109.lrtemplate", "kept");
    // These files lie where the product words with dots would lead from the preset folder:
    // ..\Victim with version 1.09 means Victim109.lrtemplate in the Lightroom folder, two steps up
    // it is in Adobe, three steps up in the application data.
    WriteBytes(lightroom_ + L"\\Victim109.lrtemplate", "kept");
    WriteBytes(adobe_ + L"\\Victim109.lrtemplate", "kept");
    WriteBytes(appData_ + L"\\Victim109.lrtemplate", "outside");
    Tree before = ListTree(adobe_);

    std::wstring args = c.args;
    wchar_t text[MESSAGE_SIZE];
    FormatCommandProblem(c.german, c.problem, text, MESSAGE_SIZE);
    // The first 7 characters are the mode word and its blank. Replacing them turns "Silent german
    // ..." into "Install german ...", which must fail for the same reason but with a box.
    if (args.compare(0, 7, L"Silent ") == 0) {
      ExpectNoBox(args);
      EXPECT_EQ(ListTree(adobe_), before);
      args = L"Install " + args.substr(7);
    }
    ExpectOneBox(args, text);
    EXPECT_EQ(ListTree(adobe_), before);
    // This file is outside the Adobe tree, so the comparison above does not cover it. It is also
    // deleted by hand, because ResetAdobe and TearDown clean only the Adobe folder.
    EXPECT_EQ(ReadBytes(appData_ + L"\\Victim109.lrtemplate"), "outside");
    DeleteFileW((appData_ + L"\\Victim109.lrtemplate").c_str());
  }
}

}  // namespace
