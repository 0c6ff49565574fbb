// The registry primitives: the stored root and path, the result codes of reads and writes,
// expanded names, and values visible to another program (reg.exe). HKEY_CURRENT_USER is
// redirected to a private key for each test.
#include <gtest/gtest.h>
#include "framework/registry.h"
#include "framework/filter_state.h"

#include <stdio.h>
#include <string.h>
#include <string>

namespace {

// Each test runs against an empty key named after the process. SetUp redirects HKEY_CURRENT_USER
// to it, so both the functions under test and the Put helpers work below it, while RegQuery
// reaches the same values from outside through privatePath. Tests of one process share this path,
// so TearDown has to delete the tree or values would leak into the next test.
struct RegistryTest : ::testing::Test {
    HKEY privateUser = nullptr;
    std::string privatePath;
    void SetUp() override
    {
        char path[64];
        // The process id keeps test programs that run at the same time apart: process 1234 works
        // in Software\QuorvaneTests\1234.
        snprintf(path, sizeof path, "Software\\QuorvaneTests\\%lu", GetCurrentProcessId());
        privatePath = path;
        // This has to come before the override, because afterwards the same path would be resolved
        // inside the private key.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &privateUser,
                                  nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, privateUser), ERROR_SUCCESS);
        // KeyPathAndValueNameAreExpanded expects "!T" to turn into this text.
        strcpy(gFilterState.infoStrings[2], "Test Product 1.00");
    }
    void TearDown() override
    {
        // A null key restores the real HKEY_CURRENT_USER. It must precede RegDeleteTreeA, since
        // privatePath is relative to the real root and would not be found below the private key.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(privateUser);
        RegDeleteTreeA(HKEY_CURRENT_USER, privatePath.c_str());
    }
    // Writes through the Windows API rather than through WriteRegistryString, so the read tests do
    // not depend on the write functions. The stored size counts the terminator: "100" takes 4
    // bytes.
    static void PutString(const char *key, const char *name, const char *value)
    {
        HKEY k;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), 0);
        RegSetValueExA(k, name, 0, REG_SZ, (const BYTE *)value, (DWORD)strlen(value) + 1);
        RegCloseKey(k);
    }
    static void PutInt(const char *key, const char *name, DWORD value)
    {
        HKEY k;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), 0);
        RegSetValueExA(k, name, 0, REG_DWORD, (const BYTE *)&value, sizeof value);
        RegCloseKey(k);
    }
    // The output of "reg query <key> /v <name>" run as another program, which sees the real
    // HKEY_CURRENT_USER: the private key is below it.
    std::string RegQuery(const char *key, const char *name)
    {
        char temp[MAX_PATH], out[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        static int calls;
        snprintf(out, sizeof out, "%sregquery_%lu_%d.txt", temp, GetCurrentProcessId(), ++calls);
        // TRUE makes the file handle inheritable. Together with the inherit argument of
        // CreateProcessA it lets reg.exe write its output and errors straight into the file.
        SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
        HANDLE file = CreateFileA(out, GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return "";
        // The override holds only in this process, so the full path is needed: for process 1234,
        // key "Software\Quorvane\Low" becomes
        // HKCU\Software\QuorvaneTests\1234\Software\Quorvane\Low.
        std::string command = "reg.exe query \"HKCU\\" + privatePath + "\\" + key + "\" /v \"" + name + "\"";
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = si.hStdError = file;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        PROCESS_INFORMATION pi = {};
        std::string text;
        if (CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si,
                           &pi)) {
            // The output is complete only once reg.exe has ended; the limit of 20 seconds keeps a
            // hanging child from blocking the test run.
            WaitForSingleObject(pi.hProcess, 20000);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
        // The handle was opened without delete sharing, so DeleteFileA below would fail while it
        // is still open.
        CloseHandle(file);
        FILE *f = fopen(out, "rb");
        if (f) {
            char buffer[4096];
            // At most 4096 bytes are taken. The buffer gets no terminator, hence the assignment
            // with the length n.
            size_t n = fread(buffer, 1, sizeof buffer, f);
            text.assign(buffer, n);
            fclose(f);
        }
        DeleteFileA(out);
        return text;
    }
};

// Sets no root itself, so it holds only while nothing in the process has called SetRegistryRoot
// yet. It relies on being the first test of the suite to run.
TEST_F(RegistryTest, BeforeAnyRootReadsCannotOpenAndWritesHaveNoKey)
{
    // 77 and "keep" are markers: a failed open must leave the caller's output alone, unlike a
    // missing value in an existing key, which sets it to 0.
    int value = 77;
    EXPECT_EQ(ReadRegistryInt(&value, "batchQuality"), 12);
    EXPECT_EQ(value, 77);
    char text[8] = "keep";
    EXPECT_EQ(ReadRegistryString(text, sizeof text, "batchSuffix"), 12);
    EXPECT_STREQ(text, "keep");
    EXPECT_EQ(WriteRegistryInt(100, "batchQuality"), 1);
    EXPECT_EQ(WriteRegistryString("x", "batchSuffix"), 1);
}

TEST_F(RegistryTest, PathIsStoredAndCutAt260)
{
    EXPECT_EQ(SetRegistryPath("Software\\Quorvane\\Standalone"), 0);
    EXPECT_STREQ(GetRegistryPath(), "Software\\Quorvane\\Standalone");
    std::string longPath(300, 'k');
    // Code 13 reports the cut, yet the first 260 of the 300 characters are stored all the same.
    EXPECT_EQ(SetRegistryPath("%s", longPath.c_str()), 13);
    EXPECT_EQ(std::string(GetRegistryPath()), longPath.substr(0, 260));
    EXPECT_EQ(SetRegistryPath("Software\\Quorvane\\%s%d", "Grisella", 2), 0);
    EXPECT_STREQ(GetRegistryPath(), "Software\\Quorvane\\Grisella2");
}

TEST_F(RegistryTest, IntsAndStringsRoundTripAndAreSeenByAnotherProgram)
{
    EXPECT_EQ(SetRegistryRoot(HKEY_CURRENT_USER), 0);
    SetRegistryPath("Software\\Quorvane\\Standalone");
    EXPECT_EQ(WriteRegistryInt(100, "batchQuality"), 0);
    EXPECT_EQ(WriteRegistryString("_processed", "batchSuffix"), 0);
    // Value names are format strings: "MRU%d" with 3 writes the value MRU3, and the read below
    // builds the same name.
    EXPECT_EQ(WriteRegistryString("C:\\Photos\\Done", "MRU%d", 3), 0);
    int value = -1;
    EXPECT_EQ(ReadRegistryInt(&value, "batchQuality"), 0);
    EXPECT_EQ(value, 100);
    char text[64];
    EXPECT_EQ(ReadRegistryString(text, sizeof text, "MRU%d", 3), 0);
    EXPECT_STREQ(text, "C:\\Photos\\Done");

    std::string seen = RegQuery("Software\\Quorvane\\Standalone", "batchQuality");
    EXPECT_NE(seen.find("REG_DWORD"), std::string::npos) << seen;
    // reg.exe prints a REG_DWORD in hexadecimal, so the 100 written above appears as 0x64.
    EXPECT_NE(seen.find("0x64"), std::string::npos) << seen;
    seen = RegQuery("Software\\Quorvane\\Standalone", "batchSuffix");
    EXPECT_NE(seen.find("REG_SZ"), std::string::npos) << seen;
    EXPECT_NE(seen.find("_processed"), std::string::npos) << seen;
}

TEST_F(RegistryTest, ResultCodesOfReads)
{
    SetRegistryRoot(HKEY_CURRENT_USER);
    SetRegistryPath("Software\\Quorvane\\Standalone");
    int value = 5;
    // missing key: 12, output untouched
    EXPECT_EQ(ReadRegistryInt(&value, "batchQuality"), 12);
    EXPECT_EQ(value, 5);
    // These writes also create the key, so the reads below get past code 12 and report on the
    // value itself. batchQuality is stored as a string on purpose, to give the integer read a
    // wrong type.
    PutString("Software\\Quorvane\\Standalone", "batchQuality", "100");
    PutString("Software\\Quorvane\\Standalone", "batchSuffix", "0123456789012345678901234567890123456789");
    PutInt("Software\\Quorvane\\Standalone", "batch8bit", 1);
    // a string read as an int: 13 with 0
    EXPECT_EQ(ReadRegistryInt(&value, "batchQuality"), 13);
    EXPECT_EQ(value, 0);
    // a missing value: the system's code 2, output 0
    value = 9;
    EXPECT_EQ(ReadRegistryInt(&value, "batchCodec"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(value, 0);
    // a 40-character string into 32 bytes: 234, zero-terminated
    char text[32];
    // With every byte set to 'Q', the zero checked at index 31 can only come from the read. The
    // value needs 41 bytes with its terminator and the buffer has 32.
    memset(text, 'Q', sizeof text);
    EXPECT_EQ(ReadRegistryString(text, sizeof text, "batchSuffix"), ERROR_MORE_DATA);
    EXPECT_EQ(text[31], 0);
    // an int read as a string: 13, empty
    strcpy(text, "old");
    EXPECT_EQ(ReadRegistryString(text, sizeof text, "batch8bit"), 13);
    EXPECT_STREQ(text, "");
    // a name of 1,024 characters or more cannot be formatted: 13, output untouched
    std::string longName(1024, 'n');
    value = 3;
    EXPECT_EQ(ReadRegistryInt(&value, "%s", longName.c_str()), 13);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(WriteRegistryInt(1, "%s", longName.c_str()), 13);
}

TEST_F(RegistryTest, KeyPathAndValueNameAreExpanded)
{
    SetRegistryRoot(HKEY_CURRENT_USER);
    SetRegistryPath("Software\\Quorvane\\!T");
    EXPECT_EQ(WriteRegistryInt(7, "!T size"), 0);
    HKEY key;
    // Opening the key directly shows that the expanded names are what is stored. A round trip
    // through ReadRegistryInt alone would also pass if both sides used "!T" literally.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Quorvane\\Test Product 1.00", 0, KEY_READ, &key), 0);
    DWORD data = 0, size = sizeof data, type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Test Product 1.00 size", nullptr, &type, (BYTE *)&data, &size), 0);
    EXPECT_EQ(data, 7u);
    RegCloseKey(key);
    int value = 0;
    EXPECT_EQ(ReadRegistryInt(&value, "!T size"), 0);
    EXPECT_EQ(value, 7);
}

TEST_F(RegistryTest, LowLevelOperationsCloseTheirKeys)
{
    EXPECT_EQ(RegReadInt(nullptr, "x", nullptr), 1);
    char text[4] = "abc";
    // Without a key the string read still empties the buffer, so a caller never sees the old
    // "abc".
    EXPECT_EQ(RegReadString(nullptr, "x", text, sizeof text), 1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(RegWriteInt(nullptr, "x", 1), 1);
    EXPECT_EQ(RegWriteString(nullptr, "x", "y"), 1);
    EXPECT_EQ(RegOpenSubKey(HKEY_CURRENT_USER, "Software\\Missing"), nullptr);
    EXPECT_EQ(RegOpenSubKey(nullptr, "Software"), nullptr);

    HKEY created = RegCreateSubKey(HKEY_CURRENT_USER, "Software\\Quorvane\\Low");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(RegWriteInt(created, "n", 42), 0);   // closes it
    HKEY parent = RegCreateSubKey(HKEY_CURRENT_USER, "Software\\Quorvane");
    ASSERT_NE(parent, nullptr);
    // parent must not be used or closed after this call. A predefined root is the exception, as
    // the calls below show.
    HKEY opened = RegOpenSubKey(parent, "Low");   // closes parent
    ASSERT_NE(opened, nullptr);
    int value = 0;
    EXPECT_EQ(RegReadInt(opened, "n", &value), 0);
    EXPECT_EQ(value, 42);
    // the predefined root stays usable after serving as a parent
    HKEY again = RegCreateSubKey(HKEY_CURRENT_USER, "Software\\Quorvane\\Low");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(RegWriteString(again, "s", "text"), 0);
    // The write above used up the previous handle, so the key has to be opened again before it can
    // be read.
    again = RegOpenSubKey(HKEY_CURRENT_USER, "Software\\Quorvane\\Low");
    ASSERT_NE(again, nullptr);
    // a key opened for reading takes no value
    EXPECT_EQ(RegWriteInt(RegOpenSubKey(HKEY_CURRENT_USER, "Software\\Quorvane\\Low"), "w", 1), ERROR_ACCESS_DENIED);
    char buffer[16];
    // The refused write went through a second handle to the same key, so this one still reads.
    EXPECT_EQ(RegReadString(again, "s", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "text");
}

} // namespace
