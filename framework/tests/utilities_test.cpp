// The small utilities: path helpers bounded by their buffers, folder search, names and
// files, the stopwatch, child windows by text and the host's colour services.
#include <gtest/gtest.h>
#include "framework/utilities.h"

#include <shlobj.h>
#include <stdio.h>
#include <string.h>
#include <string>

namespace {

const unsigned char kCanary = 0xAB;

// An output buffer of `size` usable bytes followed by canary bytes.
struct Guarded {
    // The usable bytes are filled as well, so the buffer holds no terminated string until
    // something is written to it. The size has to stay below 400, or no canary bytes remain to be
    // checked.
    explicit Guarded(size_t n) : size(n) { memset(bytes, kCanary, sizeof bytes); }
    char *out() { return bytes; }
    bool CanaryIntact() const
    {
        for (size_t i = size; i < sizeof bytes; i++)
            if ((unsigned char)bytes[i] != kCanary)
                return false;
        return true;
    }
    size_t size;
    char bytes[400];
};

// Builds a path of exactly the given length. Folders are added until it is long enough, it is cut
// to 6 characters less, and the 6 characters of "\x.tif" are put on the end. For 300 that is 294 +
// 6, so the folder with its closing backslash takes 295 characters and the name 5.
std::string LongPath(size_t length)
{
    std::string p = "C:\\";
    while (p.size() < length)
        p += "folder\\";
    p.resize(length - 6);
    return p + "\\x.tif";
}

TEST(PathHelpers, FileNameTitleAndFolder)
{
    char out[PATH_CHARS];
    EXPECT_EQ(GetFileNameOfPath("C:\\img\\x.tif", out), 1);
    EXPECT_STREQ(out, "x.tif");
    EXPECT_EQ(GetFileNameOfPath("x.tif", out), 1);
    EXPECT_STREQ(out, "x.tif");
    EXPECT_EQ(GetFileNameOfPath("", out), 0);
    // The answer 0 means that no extension was found, yet the title is still written. The dot in
    // the folder "a.b" must not be taken for the start of an extension.
    EXPECT_EQ(GetFileTitleOfPath("C:\\a.b\\readme", out), 0);
    EXPECT_STREQ(out, "readme");
    EXPECT_EQ(GetFileTitleOfPath("photo.jpg", out), 1);
    EXPECT_STREQ(out, "photo");
    // Only the part from the last dot on is removed.
    EXPECT_EQ(GetFileTitleOfPath("C:\\p\\a.b.c", out), 1);
    EXPECT_STREQ(out, "a.b");
    EXPECT_EQ(GetFileTitleOfPath("", out), 0);
    EXPECT_EQ(GetFolderOfPath("C:\\img\\x.tif", out), 1);
    EXPECT_STREQ(out, "C:\\img\\");
    EXPECT_EQ(GetFolderOfPath("C:\\img\\", out), 1);
    EXPECT_STREQ(out, "C:\\img\\");
    EXPECT_EQ(GetFolderOfPath("x.tif", out), 0);
    EXPECT_EQ(GetFolderOfPath("", out), 0);
}

TEST(PathHelpers, NeverWritePastTheirBuffersOn300Characters)
{
    std::string path = LongPath(300);
    ASSERT_EQ(path.size(), 300u);
    // The sizes lie around the limit: 295 characters need 296 bytes with the terminator, so 295 is
    // one too few and 300 is enough. Size 1 has room for the terminator alone.
    for (size_t size : {1u, 5u, 100u, 260u, 295u, 300u}) {
        Guarded folder(size), name(size), title(size);
        // the folder part has 295 characters
        EXPECT_EQ(GetFolderOfPath(path.c_str(), folder.out(), size), size > 295 ? 1 : 0) << size;
        if (size <= 295) {
            // A folder that does not fit leaves an empty string, not a path cut short that could
            // name another folder.
            EXPECT_STREQ(folder.out(), "");
        }
        EXPECT_TRUE(folder.CanaryIntact()) << size;
        // For the name and the title only the bounds are checked here, not the answers, which
        // differ with the size.
        GetFileNameOfPath(path.c_str(), name.out(), size);
        EXPECT_TRUE(name.CanaryIntact()) << size;
        GetFileTitleOfPath(path.c_str(), title.out(), size);
        EXPECT_TRUE(title.CanaryIntact()) << size;
    }
    // a 300-character name without a folder does not fit a path buffer
    std::string bare(300, 'n');
    Guarded name(PATH_CHARS);
    EXPECT_EQ(GetFileNameOfPath(bare.c_str(), name.out(), PATH_CHARS), 0);
    EXPECT_STREQ(name.out(), "");
    EXPECT_TRUE(name.CanaryIntact());
    // and it fits a larger buffer whole
    Guarded large(301);
    EXPECT_EQ(GetFileNameOfPath(bare.c_str(), large.out(), 301), 1);
    EXPECT_EQ(strlen(large.out()), 300u);
    EXPECT_TRUE(large.CanaryIntact());
    Guarded folder(301);
    EXPECT_EQ(GetFolderOfPath(path.c_str(), folder.out(), 301), 1);
    EXPECT_EQ(strlen(folder.out()), 295u);
    EXPECT_TRUE(folder.CanaryIntact());
}

// A folder and a name with one backslash between them, whether the folder ends in one or not
// (the program folder does, a registry's install path may not).
TEST(PathHelpers, JoinKeepsOneSeparator)
{
    struct Case {
        const char *folder, *name, *joined;
    };
    // The fourth case shows that a closing forward slash counts as a separator too, so no
    // backslash is added. In the fifth an empty folder adds none, which would otherwise turn a
    // relative name into a path from the root.
    const Case cases[] = {
        {"C:\\Program\\", "Manual.htm", "C:\\Program\\Manual.htm"},
        {"C:\\Program", "Manual.htm", "C:\\Program\\Manual.htm"},
        {"C:\\Program\\", "\\Manual.htm", "C:\\Program\\Manual.htm"},
        {"C:/Program/", "Manual.htm", "C:/Program/Manual.htm"},
        {"", "Manual.htm", "Manual.htm"},
    };
    for (const Case &c : cases) {
        char out[PATH_CHARS];
        EXPECT_EQ(JoinFolderAndName(c.folder, c.name, out, sizeof out), 1) << c.folder;
        EXPECT_STREQ(out, c.joined);
    }
    // a result that does not fit is refused whole
    char small[12];
    EXPECT_EQ(JoinFolderAndName("C:\\Program", "Manual.htm", small, sizeof small), 0);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(JoinFolderAndName("C:\\P", "M.htm", small, sizeof small), 1);
    EXPECT_STREQ(small, "C:\\P\\M.htm");
}

TEST(Names, ValidFileNamesAndExistingFiles)
{
    struct Case {
        const char *name;
        int valid;
    };
    // An empty name passes, since it has no forbidden character; a null pointer, checked after the
    // loop, does not.
    const Case cases[] = {{"My preset", 1}, {"", 1}, {"a/b", 0}, {"a\\b", 0}, {"a:b", 0}, {"a*", 0},
                          {"a?", 0}, {"\"a\"", 0}, {"<a", 0}, {"a>", 0}, {"a|b", 0}, {"ok.gvp", 1}};
    for (const Case &c : cases)
        EXPECT_EQ(IsValidFileName(c.name), c.valid) << c.name;
    EXPECT_EQ(IsValidFileName(nullptr), 0);
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    EXPECT_EQ(FileExists(exe), 1);
    char folder[MAX_PATH];
    ASSERT_EQ(GetFolderOfPath(exe, folder), 1);
    // A folder counts as existing too, even with the closing backslash that GetFolderOfPath leaves
    // on it.
    EXPECT_EQ(FileExists(folder), 1);
    EXPECT_EQ(FileExists("C:\\no such folder\\no such file.txt"), 0);
    EXPECT_EQ(FileExists(nullptr), 0);
}

// Gives each test a folder of its own with exactly two files in it. The counts in the tests rest
// on that.
struct FolderSearch : ::testing::Test {
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        // The process id keeps test programs running at the same time apart. The closing backslash
        // lets file names be appended directly and makes the folder itself a pattern for the
        // whole-folder search.
        snprintf(folder, sizeof folder, "%squtil_search_%lu\\", temp, GetCurrentProcessId());
        CreateDirectoryA(folder, nullptr);
        for (const char *name : {"a.gvp", "b.gvp"}) {
            std::string path = std::string(folder) + name;
            FILE *f = fopen(path.c_str(), "w");
            fclose(f);
        }
    }
    void TearDown() override
    {
        // The files have to go first, because RemoveDirectoryA removes only an empty folder.
        for (const char *name : {"a.gvp", "b.gvp"})
            DeleteFileA((std::string(folder) + name).c_str());
        RemoveDirectoryA(folder);
    }
    char folder[MAX_PATH];
};

TEST_F(FolderSearch, APatternEndingInABackslashSearchesTheWholeFolder)
{
    char pattern[MAX_PATH];
    // The search adds the "*" to the caller's pattern in place, so it gets a copy and the
    // fixture's folder stays usable for the clean-up.
    snprintf(pattern, sizeof pattern, "%s", folder);
    char name[PATH_CHARS];
    DWORD attributes = 0;
    HANDLE search = StartFileSearch(pattern, name, &attributes);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::string(pattern), std::string(folder) + "*");
    int files = 0, entries = 0;
    // StartFileSearch has already delivered the first entry, so the body runs before the search is
    // continued.
    do {
        entries++;
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            files++;
    } while (ContinueFileSearch(search, name, &attributes));
    EndFileSearch(search);
    EXPECT_EQ(files, 2);
    // The entries may include "." and "..", so their number is only bounded from below, while the
    // files are counted exactly.
    EXPECT_GE(entries, 2);
    // The end of the search empties the name, so the last file found can't be taken for another
    // result.
    EXPECT_STREQ(name, "");

    snprintf(pattern, sizeof pattern, "%s*.tif", folder);
    EXPECT_EQ(StartFileSearch(pattern, name, &attributes), INVALID_HANDLE_VALUE);
    EXPECT_STREQ(name, "");
}

TEST_F(FolderSearch, APatternThatFillsItsBufferIsSearchedWithoutGrowingIt)
{
    size_t n = strlen(folder);
    // The text and its terminator take all n + 1 bytes, which leaves no room for the "*". The
    // search must still work, without changing the caller's text.
    Guarded pattern(n + 1);
    memcpy(pattern.out(), folder, n + 1);
    char name[PATH_CHARS];
    DWORD attributes;
    HANDLE search = StartFileSearch(pattern.out(), n + 1, name, &attributes);
    EXPECT_NE(search, INVALID_HANDLE_VALUE);
    EndFileSearch(search);
    EXPECT_STREQ(pattern.out(), folder);
    EXPECT_TRUE(pattern.CanaryIntact());

    std::string tooLong = LongPath(300) + "\\";
    Guarded big(310);
    memcpy(big.out(), tooLong.c_str(), tooLong.size() + 1);
    // The path has 301 characters and fills the stated 302 bytes with its terminator. It is too
    // long to be searched, so the answer is an invalid handle and not a search of a shortened
    // path.
    EXPECT_EQ(StartFileSearch(big.out(), 302, name, &attributes), INVALID_HANDLE_VALUE);
    EXPECT_TRUE(big.CanaryIntact());
}

TEST(Shell, SpecialFolderFitsItsBufferOrIsRefused)
{
    char appData[PATH_CHARS];
    ASSERT_EQ(GetSpecialFolderPath(CSIDL_APPDATA, appData), 1);
    EXPECT_TRUE(FileExists(appData));
    // Four bytes hold three characters at most, too few for the application data folder.
    Guarded small(4);
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_APPDATA, small.out(), 4), 0);
    EXPECT_STREQ(small.out(), "");
    EXPECT_TRUE(small.CanaryIntact());
    char language[64] = "";
    EXPECT_GT(QueryLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, language, sizeof language), 0);
    EXPECT_STRNE(language, "");
}

TEST(Shell, OpeningAMissingFileFails)
{
    EXPECT_EQ(OpenWithShell("open", "C:\\no such folder\\manual.pdf", nullptr, nullptr), 0);
}

TEST(Stopwatch, CountsMilliseconds)
{
    // Starting the clock sets the moment from which GetElapsedMs counts; reading it does not
    // restart it, so the second reading includes the first.
    EXPECT_EQ(StartClock(), 1);
    int first = GetElapsedMs();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 1000);
    Sleep(30);
    // The bound is a little below the 30 ms slept, to allow for the coarse steps of the system's
    // timers.
    EXPECT_GE(GetElapsedMs(), 25);
}

TEST(Windows, FindChildByTextMatchesExactly)
{
    HWND parent = CreateWindowExA(0, "STATIC", "parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    HWND a = CreateWindowExA(0, "STATIC", "&Basic colors:", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    HWND b = CreateWindowExA(0, "STATIC", "&Custom colors:", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    EXPECT_EQ(FindChildByText(parent, "&Custom colors:"), b);
    // The search keeps its result for GetFoundChildWindow. A failed search must replace it with
    // null, or the window found before would be returned, as checked below.
    EXPECT_EQ(GetFoundChildWindow(), b);
    EXPECT_EQ(FindChildByText(parent, "&Basic colors:"), a);
    // Only the capital C differs, so the comparison has to respect case.
    EXPECT_EQ(FindChildByText(parent, "&Basic Colors:"), nullptr);
    EXPECT_EQ(GetFoundChildWindow(), nullptr);
    // Destroying the parent destroys both children with it.
    DestroyWindow(parent);
}

// Plays the host's colour service. It refuses a request whose header or colour spaces differ from
// the expected ones, so the test also checks how the request is filled in.
int16_t LabToRgb(ColorServicesInfo *info)
{
    if (info->infoSize != 56 || info->selector != 1 || info->sourceSpace != 3 || info->resultSpace != 0)
        return -1;
    // Adds 272 to each component, so that the result exceeds a byte and the caller has to keep the
    // low eight bits: 10 becomes 282, which is 26, and 40 becomes 312, which is 56.
    for (int i = 0; i < 4; i++)
        info->components[i] = (int16_t)(info->components[i] + 0x110);   // high bits beyond a byte
    return 0;
}

TEST(HostColour, ConvertsThroughTheHostOrRefuses)
{
    unsigned char c[4] = {10, 20, 30, 40};
    SetHostColorServices(nullptr);
    EXPECT_EQ(ConvertHostColor(3, 0, c), 0);
    SetHostColorServices(LabToRgb);
    EXPECT_EQ(ConvertHostColor(3, 0, c), 1);
    EXPECT_EQ(c[0], 26);
    EXPECT_EQ(c[3], 56);
    // The service refuses source space 2, and a refused conversion must leave the caller's colour
    // as it was, here still 26.
    EXPECT_EQ(ConvertHostColor(2, 0, c), 0);
    EXPECT_EQ(c[0], 26);
    // The service is global, so it is taken out again for the tests that follow.
    SetHostColorServices(nullptr);
}

TEST(Wrappers, OneLiners)
{
    EXPECT_EQ(PassThrough(0x6d6f6465, 17), 17);
    EXPECT_EQ(ReturnZero(), 0);
    // The two clean-up wrappers must accept a null handle; the last line passes a real brush.
    DeleteGdiObject(nullptr);
    RemoveWindowsHook(nullptr);
    DeleteGdiObject(CreateSolidBrush(RGB(1, 2, 3)));
}

} // namespace
