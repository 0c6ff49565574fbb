// PresetInstaller's command line, preset text and message texts, linked directly.
#include <gtest/gtest.h>

#include <string>

#include "preset_installer.h"

namespace {

// cmd is not initialised here, so after a refusal only what the parser has set may be read; the
// tests then look at mode and german alone. A caller that passes no problem pointer must use a
// line known to be good.
InstallerCommand Parse(const std::wstring& line, int* problem = nullptr) {
  InstallerCommand cmd;
  int p = ParseInstallerCommand(line.c_str(), &cmd);
  if (problem) *problem = p;
  return cmd;
}

// Takes a line through parser and text builder together. It returns a value, so the fatal ASSERT
// macros cannot be used in it and it runs on after a failed check.
std::string PresetText(const std::wstring& line) {
  int problem;
  InstallerCommand cmd = Parse(line, &problem);
  EXPECT_EQ(problem, CMD_OK) << std::string(line.begin(), line.end());
  char text[PRESET_TEXT_SIZE];
  int n = BuildPresetText(&cmd, text, PRESET_TEXT_SIZE);
  EXPECT_GT(n, 0);
  // Uses the byte count, not a terminator. The -1 of a failed build must not reach the string
  // constructor, where it would become a huge length.
  return n > 0 ? std::string(text, n) : std::string();
}

// The run tests have their own copy of these twelve lines, so a change of the format has to be
// made in both.
std::string Expected(const char* id, const char* title, const char* escapedPath) {
  return std::string("s = {\r\n") + "\tid = \"" + id + "\",\r\n" + "\tinternalName = \"" + title +
         "\",\r\n" + "\ttitle = \"" + title + "\",\r\n" + "\ttype = \"ExternalEditor\",\r\n" +
         "\tvalue = {\r\n" + "\t\texternalEditingFormat = \"TIFF_None_16_ProPhotoRGB\",\r\n" +
         "\t\texternalEditingFormat_dpi = 240,\r\n" + "\t\texternalEditorFullPath = \"" +
         escapedPath + "\",\r\n" + "\t},\r\n" + "\tversion = 0,\r\n" + "}\r\n";
}

// The parameter has the signature of FormatInstallResult. FormatWriteFailure takes other arguments
// and is called directly in its test.
std::wstring Message(void (*format)(int, int, const wchar_t*, wchar_t*, int), int german,
                     int found, const wchar_t* product) {
  wchar_t out[MESSAGE_SIZE];
  format(german, found, product, out, MESSAGE_SIZE);
  return out;
}

std::wstring ProblemText(int german, int problem) {
  wchar_t out[MESSAGE_SIZE];
  FormatCommandProblem(german, problem, out, MESSAGE_SIZE);
  return out;
}

}  // namespace

TEST(PresetInstallerCommandLine, SkipsTheProgramNameLikeWinMain) {
  // Blanks inside the quotes do not end the program name. The quotes and the blank after them are
  // dropped too.
  EXPECT_STREQ(SkipProgramName(L"\"C:\\Program Files\\Q\\PresetInstaller.exe\" Silent a b c d"),
               L"Silent a b c d");
  EXPECT_STREQ(SkipProgramName(L"PresetInstaller.exe   Install english X 1 y"),
               L"Install english X 1 y");
  // Without arguments, and even for a null pointer, the result is an empty string and not null, so
  // it can go straight to ParseInstallerCommand, which reports CMD_EMPTY.
  EXPECT_STREQ(SkipProgramName(L"PresetInstaller.exe"), L"");
  EXPECT_STREQ(SkipProgramName(L"PresetInstaller.exe   "), L"");
  EXPECT_STREQ(SkipProgramName(nullptr), L"");
}

TEST(PresetInstallerCommandLine, SplitsFourWordsAndKeepsTheRestWhole) {
  int problem;
  InstallerCommand cmd = Parse(L"Silent german Radiora 1.09 C:\\Apps\\Radiora\\Radiora.exe", &problem);
  ASSERT_EQ(problem, CMD_OK);
  EXPECT_EQ(cmd.mode, MODE_SILENT);
  EXPECT_EQ(cmd.german, 1);
  EXPECT_EQ(cmd.uninstall, 0);
  EXPECT_STREQ(cmd.product, L"Radiora");
  EXPECT_STREQ(cmd.version, L"1.09");
  // Only the file name uses the dotless form; the title below keeps the version as typed.
  EXPECT_STREQ(cmd.dotlessVersion, L"109");
  EXPECT_STREQ(cmd.title, L"Radiora 1.09");
  EXPECT_STREQ(cmd.escapedPath, L"C:\\\\Apps\\\\Radiora\\\\Radiora.exe");

  // After the fourth blank the line is no longer split, so the blanks and the dots of "Huevara
  // 1.09" inside the path stay.
  cmd = Parse(L"Install english Huevara 1.09 C:\\Program Files\\Quorvane\\Huevara 1.09\\Huevara.exe",
              &problem);
  ASSERT_EQ(problem, CMD_OK);
  EXPECT_EQ(cmd.mode, MODE_NORMAL);
  EXPECT_EQ(cmd.german, 0);
  EXPECT_STREQ(cmd.escapedPath,
               L"C:\\\\Program Files\\\\Quorvane\\\\Huevara 1.09\\\\Huevara.exe");

  // one pair of enclosing quotes is not part of the path
  cmd = Parse(L"Install english Huevara 1.09 \"C:\\Program Files\\Huevara.exe\"", &problem);
  ASSERT_EQ(problem, CMD_OK);
  EXPECT_STREQ(cmd.escapedPath, L"C:\\\\Program Files\\\\Huevara.exe");

  cmd = Parse(L"Message german Radiora 1.09 x", &problem);
  ASSERT_EQ(problem, CMD_OK);
  EXPECT_EQ(cmd.mode, MODE_MESSAGE);

  // An exact "uninstall" in the place of the path sets the flag. The line still needs the four
  // words before it.
  cmd = Parse(L"Install english Radiora 1.09 uninstall", &problem);
  ASSERT_EQ(problem, CMD_OK);
  EXPECT_EQ(cmd.uninstall, 1);

  // the words are compared exactly
  cmd = Parse(L"silent German Radiora 1.09 Uninstall", &problem);
  ASSERT_EQ(problem, CMD_OK);
  // Unknown words are no error here. "silent" counts as the normal mode, "German" gives English
  // texts, and "Uninstall" is taken as a program path to install.
  EXPECT_EQ(cmd.mode, MODE_NORMAL);
  EXPECT_EQ(cmd.german, 0);
  EXPECT_EQ(cmd.uninstall, 0);
  EXPECT_STREQ(cmd.escapedPath, L"Uninstall");
}

TEST(PresetInstallerCommandLine, RefusesMalformedLines) {
  // The words sit exactly at and one over LANGUAGE_MAX and PRODUCT_MAX, both 31.
  const std::wstring w31(31, L'w'), w32(32, L'w');
  // mode and german are expected even when the line is refused, because the caller needs them to
  // decide whether and in which language to report. Two blanks in a row enclose an empty word, so
  // such a line is incomplete. A version of dots alone leaves no digits for the file name, and
  // "com 1" would join to com1, a device name reserved by Windows.
  struct Case {
    std::wstring line;
    int problem, mode, german;
  } cases[] = {
      {L"", CMD_EMPTY, MODE_NORMAL, 0},
      {L"Install", CMD_INCOMPLETE, MODE_NORMAL, 0},
      {L"Silent", CMD_INCOMPLETE, MODE_NORMAL, 0},  // a word counts only with a blank after it
      {L"Silent german", CMD_INCOMPLETE, MODE_SILENT, 0},
      {L"Install german Radiora", CMD_INCOMPLETE, MODE_NORMAL, 1},
      {L"Install german Radiora 1.09", CMD_INCOMPLETE, MODE_NORMAL, 1},
      {L"Install german Radiora 1.09 ", CMD_INCOMPLETE, MODE_NORMAL, 1},
      {L"Install german Radiora 1.09 \"\"", CMD_INCOMPLETE, MODE_NORMAL, 1},
      {L"Install german  Radiora 1.09 C:\\x.exe", CMD_INCOMPLETE, MODE_NORMAL, 1},
      {L"Install english Radiora  C:\\x.exe", CMD_INCOMPLETE, MODE_NORMAL, 0},
      {L"Message " + w32 + L" Radiora 1.09 x", CMD_LANGUAGE_TOO_LONG, MODE_MESSAGE, 0},
      {L"Install german " + w32 + L" 1.09 C:\\x.exe", CMD_PRODUCT_TOO_LONG, MODE_NORMAL, 1},
      {L"Silent german Radiora 1.09.123 C:\\x.exe", CMD_VERSION_TOO_LONG, MODE_SILENT, 1},
      {L"Install english ..\\..\\Evil 1.09 C:\\x.exe", CMD_PRODUCT_NOT_A_NAME, MODE_NORMAL, 0},
      {L"Install english Radiora/x 1.09 C:\\x.exe", CMD_PRODUCT_NOT_A_NAME, MODE_NORMAL, 0},
      {L"Install english C:Radiora 1.09 C:\\x.exe", CMD_PRODUCT_NOT_A_NAME, MODE_NORMAL, 0},
      {L"Install english Radi\"ora 1.09 C:\\x.exe", CMD_PRODUCT_NOT_A_NAME, MODE_NORMAL, 0},
      {L"Install english Radi\tora 1.09 C:\\x.exe", CMD_PRODUCT_NOT_A_NAME, MODE_NORMAL, 0},
      {L"Install english ..\\Victim 1.09 uninstall", CMD_PRODUCT_NOT_A_NAME, MODE_NORMAL, 0},
      {L"Install english Radiora 1\\..\\2 C:\\x.exe", CMD_VERSION_NOT_A_NAME, MODE_NORMAL, 0},
      {L"Install english Radiora 1/2 C:\\x.exe", CMD_VERSION_NOT_A_NAME, MODE_NORMAL, 0},
      {L"Install english Radiora ... C:\\x.exe", CMD_NO_FILE_NAME, MODE_NORMAL, 0},
      {L"Install english com 1 C:\\x.exe", CMD_NO_FILE_NAME, MODE_NORMAL, 0},
      {L"Install english NUL . C:\\x.exe", CMD_NO_FILE_NAME, MODE_NORMAL, 0},
      {L"Install english Radiora 1.09 C:\\a\"b.exe", CMD_PATH_NOT_A_PATH, MODE_NORMAL, 0},
      {L"Install english Radiora 1.09 C:\\a\r\nb.exe", CMD_PATH_NOT_A_PATH, MODE_NORMAL, 0},
      {L"Install english Radiora 1.09 \"C:\\a.exe", CMD_PATH_NOT_A_PATH, MODE_NORMAL, 0},
  };
  for (const Case& c : cases) {
    int problem;
    InstallerCommand cmd = Parse(c.line, &problem);
    // Adds the command line to the failure messages of the checks below, since the loop alone
    // would not tell which case failed.
    SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(cmd.mode, c.mode);
    EXPECT_EQ(cmd.german, c.german);
  }
  // and at the limits exactly
  int problem;
  // 1.09.01 has 7 characters, which is VERSION_MAX, so language, product and version are each as
  // long as allowed.
  Parse(L"Install " + w31 + L" " + w31 + L" 1.09.01 C:\\x.exe", &problem);
  EXPECT_EQ(problem, CMD_OK);
  InstallerCommand cmd = Parse(L"Install english " + w31 + L" 1.09.01 C:\\x.exe", &problem);
  // 31 + 1 + 7 = 39 characters, exactly TITLE_MAX: the longest accepted words fill the title
  // without being cut.
  EXPECT_STREQ(cmd.title, (w31 + L" 1.09.01").c_str());
}

TEST(PresetInstallerCommandLine, LimitsThePathWithItsBackslashesDoubled) {
  // 240 characters and one backslash: 242 doubled, fits; one more backslash: 244, does not
  const std::wstring fits = L"C:" + std::wstring(238, L'a') + L"\\";
  int problem;
  InstallerCommand cmd = Parse(L"Silent english Radiora 1.09 " + fits, &problem);
  EXPECT_EQ(problem, CMD_OK);
  // The array has room for PATH_MAX_DOUBLED characters and the terminator, so the 243 of the next
  // case still fit.
  EXPECT_EQ(wcslen(cmd.escapedPath), 242u);
  Parse(L"Silent english Radiora 1.09 " + fits + L"b", &problem);
  EXPECT_EQ(problem, CMD_OK);  // 243
  Parse(L"Silent english Radiora 1.09 " + fits + L"\\", &problem);
  EXPECT_EQ(problem, CMD_PATH_TOO_LONG);  // 244
  // No backslash here, so nothing is doubled and the plain length alone is one over the limit.
  Parse(L"Silent english Radiora 1.09 " + std::wstring(244, L'a'), &problem);
  EXPECT_EQ(problem, CMD_PATH_TOO_LONG);
}

TEST(PresetInstallerPreset, WritesTheTwelveLinesOfTheExample) {
  // One product with its own identifier and one without. The lines differ in mode and language
  // too, yet the expected text has the same form: the language changes only the messages.
  EXPECT_EQ(PresetText(L"Silent german Radiora 1.09 C:\\Apps\\Radiora\\Radiora.exe"),
            Expected("6D29B4E7-E851-4C3A-8E62-0B7A14C9D3E5", "Radiora 1.09",
                     "C:\\\\Apps\\\\Radiora\\\\Radiora.exe"));
  EXPECT_EQ(PresetText(L"Install english Huevara 1.09 C:\\Program Files\\Huevara\\Huevara.exe"),
            Expected("No-ID-Generated-567363465FA-45453433", "Huevara 1.09",
                     "C:\\\\Program Files\\\\Huevara\\\\Huevara.exe"));
}

TEST(PresetInstallerPreset, ChoosesTheIdentifierByTheExactProductWord) {
  // The last two rows differ from Radiora only in case or by added letters and must still get the
  // generic identifier, so neither a case-blind nor a prefix comparison would pass.
  struct {
    const wchar_t* product;
    const char* id;
  } cases[] = {
      {L"Tintora", "3F1A9C20-6B7D-4E21-9A0C-5D2E8B17C460"},
      {L"Keenwick", "C08E5D13-2A94-47F6-B3E8-91D0A6F25C7B"},
      {L"Radiora", "6D29B4E7-E851-4C3A-8E62-0B7A14C9D3E5"},
      {L"Grisella", "9A47E0C2-1D8B-4F5E-A739-E26C05B8F41D"},
      {L"Depthon", "E5C81F6A-7B32-4D09-9C4E-38F1A0D6B2C7"},
      {L"Huevara", "No-ID-Generated-567363465FA-45453433"},
      {L"radiora", "No-ID-Generated-567363465FA-45453433"},
      {L"RadioraLR", "No-ID-Generated-567363465FA-45453433"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(ChooseProductIdentifier(c.product), c.id);
    // The generic text is not a GUID but has the same 36 characters.
    EXPECT_EQ(strlen(ChooseProductIdentifier(c.product)), 36u);
  }
}

TEST(PresetInstallerPreset, NamesTheFileAfterProductAndDotlessVersion) {
  wchar_t name[64];
  InstallerCommand cmd = Parse(L"Silent german Radiora 1.09 x");
  ASSERT_TRUE(BuildPresetFileName(&cmd, name, 64));
  EXPECT_STREQ(name, L"Radiora109.lrtemplate");
  // 2.0.9 loses both dots and gives 209, as 2.09 does. Versions that differ only in their dots
  // therefore share one preset file, and installing one replaces the other.
  cmd = Parse(L"Silent german Keenwick 2.0.9 x");
  ASSERT_TRUE(BuildPresetFileName(&cmd, name, 64));
  EXPECT_STREQ(name, L"Keenwick209.lrtemplate");
  // Keenwick209.lrtemplate does not fit into 10 characters. The function then returns 0 and leaves
  // an empty string, not a cut name that could point to another file.
  EXPECT_FALSE(BuildPresetFileName(&cmd, name, 10));
  EXPECT_STREQ(name, L"");
}

TEST(PresetInstallerPreset, WritesNamesAndPathsOutsideAsciiInUtf8) {
  // The wide text goes through parser and builder and must come out as UTF-8, in the title as well
  // as in the path.
  std::string text = PresetText(L"Silent german K\u00e4se 1.0 C:\\Users\\J\u00f6rg\\\u5199\u771f.exe");
  // A hex escape takes in each hex digit that follows it. Here s, r, a backslash and a dot follow
  // the last escapes; a letter from a to f or a digit in their place would need a split literal.
  EXPECT_NE(text.find("\ttitle = \"K\xc3\xa4se 1.0\",\r\n"), std::string::npos);
  EXPECT_NE(text.find("\"C:\\\\Users\\\\J\xc3\xb6rg\\\\\xe5\x86\x99\xe7\x9c\x9f.exe\""),
            std::string::npos);
  // a character outside the basic plane arrives whole
  text = PresetText(L"Silent german X 1.0 C:\\\U0001F4F7.exe");
  // On Windows this character is two wchar_t units, a surrogate pair. They must become one
  // four-byte sequence; converting each unit for itself would break it.
  EXPECT_NE(text.find("C:\\\\\xf0\x9f\x93\xb7.exe"), std::string::npos);
}

TEST(PresetInstallerPreset, RefusesABufferTooSmall) {
  InstallerCommand cmd = Parse(L"Silent german Radiora 1.09 C:\\x.exe");
  // The first two lines take 7 + 47 = 54 bytes, and the start of the third, 17 bytes up to its
  // opening quote, already passes 64. The result must be -1 and not the length of a cut text.
  char small[64];
  EXPECT_EQ(BuildPresetText(&cmd, small, sizeof small), -1);
}

TEST(PresetInstallerMessages, InstalledAndNotFoundInBothLanguages) {
  // Compared character by character, line breaks included, so a change of wording has to be made
  // here too. The product name is put in twice in the installed text and once in the not-found
  // text.
  EXPECT_EQ(Message(FormatInstallResult, 0, 1, L"Radiora"),
            L"Radiora was successfuly installed in Adobe Lightroom (Version 2 and higher). You can "
            L"access it on the 'Photo > Edit In' menu.\n\nIf Radiora does not appear there, "
            L"deactivate the following check box: Edit > Preferences > Presets > Store presets "
            L"with catalog.\n\nIf you are using Lightroom 1.x, please read the manual for "
            L"installation\ninstructions.");
  EXPECT_EQ(Message(FormatInstallResult, 1, 1, L"Radiora"),
            L"Radiora wurde erfolgreich in Adobe Lightroom (Version 2 und h\u00f6her) installiert. "
            L"Sie k\u00f6nnen es vom 'Foto > Bearbeiten in' Men\u00fc starten.\n\nFalls Radiora "
            L"dort nicht auftaucht, deaktivieren Sie folgende Option: Bearbeiten > "
            L"Voreinstellungen > Vorgaben > Vorgaben mit Katalog speichern.\n\nFalls Sie "
            L"Lightroom 1.x verwenden, finden Sie Installationsanweisungen\nim Manual.");
  EXPECT_EQ(Message(FormatInstallResult, 0, 0, L"Huevara"),
            L"Adobe Lightroom was not found on your system, so it\nwas not possible to install "
            L"Huevara in Lightroom.");
  EXPECT_EQ(Message(FormatInstallResult, 1, 0, L"Huevara"),
            L"Adobe Lightroom wurde nicht auf Ihrem System gefunden, daher\nwar es nicht "
            L"m\u00f6glich, Huevara in Lightroom zu installieren.");
}

TEST(PresetInstallerMessages, ALongestProductStillFitsAndPercentSignsStayText) {
  // The longest product word that the parser accepts, PRODUCT_MAX characters. It appears twice in
  // the installed text, so it takes 62 characters of the buffer.
  const std::wstring p31(31, L'P');
  for (int german = 0; german < 2; german++) {
    std::wstring m = Message(FormatInstallResult, german, 1, p31.c_str());
    EXPECT_LT(m.size(), (size_t)MESSAGE_SIZE);
    EXPECT_EQ(m.substr(0, 31), p31);
    // The text ends with a full stop, so a message cut at the end of the buffer would most likely
    // end in something else.
    EXPECT_EQ(m.back(), L'.');
  }
  // The product word must be inserted as data. If it were used as part of a format string, %s and
  // %d would be replaced or would read arguments that are not there.
  EXPECT_EQ(Message(FormatInstallResult, 0, 0, L"%s%d"),
            L"Adobe Lightroom was not found on your system, so it\nwas not possible to install "
            L"%s%d in Lightroom.");
  // a message is cut to its buffer, never beyond
  wchar_t small[8];
  // 8 characters of room are 7 of text and the terminator, which is exactly "Adobe L".
  FormatInstallResult(0, 0, L"Radiora", small, 8);
  EXPECT_STREQ(small, L"Adobe L");
}

// A refusal is made of the reason, the expected form of the line with an example, and the
// statement that nothing was changed. The loops compare the 9 problems in pairs, 36 for each
// language. CMD_EMPTY is left out because that case ends without a message. A new problem is
// covered only if its value lies between CMD_INCOMPLETE and CMD_PATH_TOO_LONG.
TEST(PresetInstallerMessages, SaysWhyACommandLineWasRefused) {
  EXPECT_EQ(ProblemText(0, CMD_INCOMPLETE),
            L"The command line of PresetInstaller is incomplete.\n\nThe command line must be: "
            L"mode language product version program-path (or uninstall),\nfor example: Install "
            L"english Radiora 1.09 C:\\Apps\\Radiora\\Radiora.exe\n\nNothing was changed in "
            L"Lightroom.");
  // The 7 in the sentence is VERSION_MAX, so changing that limit means changing this text as well.
  EXPECT_EQ(ProblemText(1, CMD_VERSION_TOO_LONG),
            L"Die Version in der Befehlszeile ist l\u00e4nger als 7 Zeichen.\n\nDie Befehlszeile "
            L"muss lauten: Modus Sprache Produkt Version Programmpfad (oder uninstall),\nzum "
            L"Beispiel: Install german Radiora 1.09 C:\\Apps\\Radiora\\Radiora.exe\n\nIn "
            L"Lightroom wurde nichts ge\u00e4ndert.");
  // every problem has its own sentence in both languages
  for (int german = 0; german < 2; german++)
    for (int p = CMD_INCOMPLETE; p <= CMD_PATH_TOO_LONG; p++)
      for (int q = p + 1; q <= CMD_PATH_TOO_LONG; q++)
        EXPECT_NE(ProblemText(german, p), ProblemText(german, q)) << german << " " << p << " " << q;
}

TEST(PresetInstallerMessages, NamesTheFileThatCouldNotBeWritten) {
  wchar_t out[MESSAGE_SIZE];
  // The file name appears as given, with single backslashes and on a line of its own; doubling is
  // needed only inside the preset file.
  FormatWriteFailure(0, L"C:\\P\\Radiora109.lrtemplate", L"Radiora", out, MESSAGE_SIZE);
  EXPECT_STREQ(out, L"It was not possible to write the Lightroom preset file\n"
                    L"C:\\P\\Radiora109.lrtemplate\nso Radiora could not be installed in Lightroom.");
  FormatWriteFailure(1, L"C:\\P\\Radiora109.lrtemplate", L"Radiora", out, MESSAGE_SIZE);
  EXPECT_STREQ(out, L"Die Lightroom-Vorgabedatei\nC:\\P\\Radiora109.lrtemplate\nkonnte nicht "
                    L"geschrieben werden, daher war es nicht m\u00f6glich, Radiora in Lightroom zu "
                    L"installieren.");
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The result is not 0 when a test failed. It has to be returned as the exit code, or a script
  // that runs the tests would not notice the failure.
  return RUN_ALL_TESTS();
}
