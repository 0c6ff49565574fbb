// The test product started as a program of its own, through WinMain: its command line,
// the boxes of files that do not open, its window, and the guard of the whole run.
#include <gtest/gtest.h>
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "test_product.h"
#include "window_driver.h"

#include <stdio.h>
#include <string>
#include <vector>

using namespace testdriver;

namespace {

// The program's path as Windows sees it (the build folder is on drive Z:).
std::string ProgramPath()
{
    std::string path = TEST_PRODUCT_PROGRAM;
    if (!path.empty() && path[0] == '/') {
        for (char &c : path)
            if (c == '/')
                c = '\\';
        path = "Z:" + path;
    }
    return path;
}

std::string TempFile(const char *name)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s%s-%lu.txt", folder, name, GetCurrentProcessId());
    DeleteFileA(path);
    return path;
}

std::vector<std::string> ReadLines(const std::string &path)
{
    std::vector<std::string> lines;
    FILE *f = fopen(path.c_str(), "r");
    if (!f)
        return lines;
    char line[256];
    while (fgets(line, sizeof line, f)) {
        std::string s = line;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        lines.push_back(s);
    }
    fclose(f);
    return lines;
}

struct ProgramTest : ::testing::Test {
    Program program;
    void TearDown() override { EndProgram(program); }
};

TEST_F(ProgramTest, PathsThatDoNotOpenAreReportedAndTheWindowOpensEmpty)
{
    std::string longPath = "C:\\" + std::string(297, 'n');
    std::string args = "missing.jpg  \"Z:\\no such folder\\b c.jpg\" " + longPath;
    ASSERT_TRUE(StartProgram(ProgramPath(), args, &program));
    MessageBoxAnswerer answerer(IDOK, {"Error"}, program.Id());
    HWND w = WaitForWindow("#32770", TEST_PRODUCT_TITLE, 20000, program.Id());
    ASSERT_NE(w, nullptr);
    PostKey(w, VK_ESCAPE);
    EXPECT_EQ(WaitForExit(program, 20000), 0);
    auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 4u);
    // each with the image library's reason on a line of its own
    EXPECT_EQ(seen[0].text, "Unable to open the file\nmissing.jpg\nThe file does not exist");
    // the empty token between two blanks
    EXPECT_EQ(seen[1].text, "Unable to open the file\n\nNo file name was given");
    EXPECT_EQ(seen[2].text, "Unable to open the file\nZ:\\no such folder\\b c.jpg\nThe file does not exist");
    EXPECT_EQ(seen[3].text, "Unable to open the file\n" + longPath.substr(0, 260) + "\nThe file does not exist");
    for (const SeenBox &b : seen)
        EXPECT_EQ(b.caption, "Error");
}

TEST_F(ProgramTest, EnterEndsTheProgramAfterTheProductSawOk)
{
    std::string log = TempFile("qv-test-product-log");
    ASSERT_TRUE(StartProgram(ProgramPath(), "", &program, {"QV_TEST_SCENARIO=log=" + log}));
    HWND w = WaitForWindow("#32770", TEST_PRODUCT_TITLE, 20000, program.Id());
    ASSERT_NE(w, nullptr);
    // the first preview is rendered about 100 ms after the window was made
    EXPECT_TRUE(WaitUntil([&] {
        for (const std::string &l : ReadLines(log))
            if (l == "3 0 0")
                return true;
        return false;
    }, 10000));
    PostKey(w, VK_RETURN);
    EXPECT_EQ(WaitForExit(program, 20000), 0);
    std::vector<std::string> lines = ReadLines(log);
    char ok[32];
    snprintf(ok, sizeof ok, "1 %d %d", EV_COMMAND, HC_OK);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "0 0 0");   // BuildControls
    EXPECT_EQ(lines.back(), ok);
    DeleteFileA(log.c_str());
}

TEST_F(ProgramTest, AFaultNoProductGuardHandlesEndsTheRunWithTheFrameworkError)
{
    ASSERT_TRUE(StartProgram(ProgramPath(), "", &program, {"QV_TEST_SCENARIO=raise"}));
    MessageBoxAnswerer answerer(IDOK, {"Error"}, program.Id());
    EXPECT_EQ(WaitForExit(program, 20000), 0);
    auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Sorry, a framework error occured.");
}

} // namespace
