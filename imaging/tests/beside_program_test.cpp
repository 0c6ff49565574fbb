// Libraries beside the program: the path is built from the program's own wide path, so a
// program in a folder whose name lies outside the ANSI code page still finds them.
#include <gtest/gtest.h>
#include "imaging/beside_program.h"

#include <stdlib.h>
#include <string>

namespace {

std::wstring ProgramPath()
{
    wchar_t path[4096] = L"";
    GetModuleFileNameW(nullptr, path, 4096);
    return path;
}

std::wstring ModulePath(HMODULE m)
{
    wchar_t path[4096] = L"";
    GetModuleFileNameW(m, path, 4096);
    return path;
}

TEST(BesideProgram, ThePathIsTheProgramsFolderAndAMissingLibraryLoadsNothing)
{
    std::wstring program = ProgramPath();
    // The last backslash is kept, so a file name can be appended as it is.
    std::wstring folder = program.substr(0, program.find_last_of(L'\\') + 1);
    EXPECT_EQ(PathBesideProgram("some.dll"), folder + L"some.dll");
    EXPECT_EQ(LoadLibraryBesideProgram("no-such-library.dll"), nullptr);
}

// Run by the test below from the copy of this program in the other folder.
TEST(BesideProgram, ChildLoadsTheLibraryBesideIt)
{
    // The variable is set just for the child process, so an ordinary run of the whole program
    // skips this test.
    if (!getenv("QV_BESIDE_CHILD"))
        GTEST_SKIP() << "runs as the child of the folder test";
    HMODULE m = LoadLibraryBesideProgram("qvbeside.dll");
    ASSERT_NE(m, nullptr);
    std::wstring program = ProgramPath();
    // Comparing the full path proves that the library came from the program's folder and not from
    // elsewhere on the search path.
    EXPECT_EQ(ModulePath(m), program.substr(0, program.find_last_of(L'\\') + 1) + L"qvbeside.dll");
    FreeLibrary(m);
}

TEST(BesideProgram, AProgramInAFolderOutsideTheAnsiCodePageFindsItsLibrary)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The folder name holds Cyrillic letters, and the process id keeps runs at the same time
    // apart.
    std::wstring folder = std::wstring(temp) + L"qv-\x0424\x043E\x0442\x043E-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    std::wstring program = folder + L"\\copy.exe", library = folder + L"\\qvbeside.dll";
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), program.c_str(), FALSE));
    // A system library under a new name serves as a loadable DLL that is not found elsewhere.
    ASSERT_TRUE(CopyFileW((std::wstring(system) + L"\\version.dll").c_str(), library.c_str(), FALSE));

    // The child inherits this environment, so the variable is set before the start and removed
    // right after it.
    SetEnvironmentVariableW(L"QV_BESIDE_CHILD", L"1");
    std::wstring command = L"\"" + program + L"\" --gtest_filter=BesideProgram.ChildLoadsTheLibraryBesideIt";
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write into the command line, hence the modifiable buffer.
    BOOL started = CreateProcessW(program.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &si, &pi);
    SetEnvironmentVariableW(L"QV_BESIDE_CHILD", nullptr);
    ASSERT_TRUE(started);
    WaitForSingleObject(pi.hProcess, 60000);
    // A child still running after 60 seconds reports STILL_ACTIVE (259), which also fails the
    // check for 0.
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(code, 0u) << "the copy did not load the library beside it";

    // The files can be deleted only once the child has ended.
    DeleteFileW(program.c_str());
    DeleteFileW(library.c_str());
    RemoveDirectoryW(folder.c_str());
}

} // namespace
