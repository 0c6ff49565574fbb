// Command line, preset file text and message texts of PresetInstaller.
// Nothing here touches the system; see installer_run.cpp for the file work.
#include "preset_installer.h"

#include <string.h>

namespace {

// A piece of the command line: start and length, not terminated.
struct Span {
  // Points into the caller's command line, so a span is valid only as long as that text is;
  // CopySpan makes a terminated copy.
  const wchar_t* text;
  int length;
};

bool SpanEquals(Span s, const wchar_t* word) {
  // The match is exact, including case: "silent" is not "Silent". Comparing lengths first keeps
  // wmemcmp within the span.
  int n = (int)wcslen(word);
  return s.length == n && wmemcmp(s.text, word, n) == 0;
}

// Copies a span into a fixed field; 0 when it does not fit.
int CopySpan(Span s, wchar_t* out, int outSize) {
  // A length equal to outSize is refused as well, since the terminator needs a place: a field of
  // 32 takes 31 characters.
  if (s.length >= outSize) return 0;
  wmemcpy(out, s.text, s.length);
  out[s.length] = 0;
  return 1;
}

// Appends text to a fixed field; 0 (and the field unchanged) when it does not fit.
int AppendText(wchar_t* out, int outSize, const wchar_t* text) {
  size_t have = wcslen(out), add = wcslen(text);
  if (have + add >= (size_t)outSize) return 0;
  // The extra character is the terminator, so the field stays a complete string after each append.
  wmemcpy(out + have, text, add + 1);
  return 1;
}

// Characters that cannot be part of a Windows file name. The product and version
// words become the preset's file name, so none of them may lead out of the folder.
bool IsFileNameChar(wchar_t c) {
  // The range test must come first: wcschr also finds the terminator, so a zero character would
  // otherwise count as one of the listed ones.
  return c >= 0x20 && !wcschr(L"\\/:*?\"<>|", c);
}

bool IsFileNameWord(Span s) {
  for (int i = 0; i < s.length; i++)
    if (!IsFileNameChar(s.text[i])) return false;
  return true;
}

// Changes a to z only, so the result does not depend on the user's locale.
wchar_t UpperAscii(wchar_t c) { return (c >= L'a' && c <= L'z') ? (wchar_t)(c - 32) : c; }

bool EqualsIgnoringAsciiCase(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; a++, b++)
    if (UpperAscii(*a) != UpperAscii(*b)) return false;
  // The loop stops at the end of the shorter string; the two are equal only if both ended there,
  // so "COM" does not match "COM1".
  return *a == *b;
}

// Windows opens a device, not a file, for these base names whatever the extension.
bool IsDeviceName(const wchar_t* base) {
  static const wchar_t* const kDevices[] = {
      L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3", L"COM4", L"COM5", L"COM6",
      L"COM7", L"COM8", L"COM9", L"LPT1", L"LPT2", L"LPT3", L"LPT4", L"LPT5", L"LPT6", L"LPT7",
      L"LPT8", L"LPT9"};
  for (const wchar_t* d : kDevices)
    if (EqualsIgnoringAsciiCase(base, d)) return true;
  return false;
}

// Formats a text, replacing each "%s" in turn by the next argument; bounded by outSize.
void FormatText(wchar_t* out, int outSize, const wchar_t* format, const wchar_t* const* args,
                int argCount) {
  if (outSize <= 0) return;
  int n = 0, next = 0;
  // One place is kept for the terminator. Text that is too long is cut, not refused, so a message
  // may lose its end but is still shown.
  for (const wchar_t* f = format; *f && n < outSize - 1; f++) {
    if (f[0] == L'%' && f[1] == L's') {
      // Inserted text is copied without being scanned, so a "%s" inside a product name stays as it
      // is. A placeholder without an argument becomes empty.
      const wchar_t* a = next < argCount ? args[next] : L"";
      next++;
      while (*a && n < outSize - 1) out[n++] = *a++;
      f++;
    } else {
      out[n++] = *f;
    }
  }
  out[n] = 0;
}

// UTF-16 to UTF-8 append; an unpaired surrogate becomes U+FFFD.
int AppendUtf8(char* out, int outSize, int* used, const wchar_t* text) {
  for (const wchar_t* p = text; *p; p++) {
    unsigned long c = (unsigned short)*p;
    // Looking at p[1] stays inside the string: after the last character it is the terminator,
    // which is no low surrogate.
    if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      // Each half carries 10 bits above 0x10000. D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600, and the second half is then skipped.
      c = 0x10000 + ((c - 0xD800) << 10) + ((unsigned short)p[1] - 0xDC00);
      p++;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    char b[4];
    int k;
    // The lead byte tells the length and each following byte carries 6 bits: U+00F6 becomes C3 B6.
    if (c < 0x80) {
      b[0] = (char)c;
      k = 1;
    } else if (c < 0x800) {
      b[0] = (char)(0xC0 | (c >> 6));
      b[1] = (char)(0x80 | (c & 0x3F));
      k = 2;
    } else if (c < 0x10000) {
      b[0] = (char)(0xE0 | (c >> 12));
      b[1] = (char)(0x80 | ((c >> 6) & 0x3F));
      b[2] = (char)(0x80 | (c & 0x3F));
      k = 3;
    } else {
      b[0] = (char)(0xF0 | (c >> 18));
      b[1] = (char)(0x80 | ((c >> 12) & 0x3F));
      b[2] = (char)(0x80 | ((c >> 6) & 0x3F));
      b[3] = (char)(0x80 | (c & 0x3F));
      k = 4;
    }
    // Room is tested for the whole character plus the terminator, so no sequence is cut in the
    // middle. On failure the characters already added remain without a new terminator, so the
    // caller must drop the buffer.
    if (*used + k >= outSize) return 0;
    memcpy(out + *used, b, k);
    *used += k;
  }
  out[*used] = 0;
  return 1;
}

// Appends the whole text or nothing. The terminator is copied but not counted in used, so the next
// append overwrites it.
int AppendAscii(char* out, int outSize, int* used, const char* text) {
  int k = (int)strlen(text);
  if (*used + k >= outSize) return 0;
  memcpy(out + *used, text, k + 1);
  *used += k;
  return 1;
}

}  // namespace

// Returns a pointer into the given line, at the first argument, or an empty string for a null
// line. For "C:\My Apps\a.exe" in quotes followed by Silent, it points at Silent.
const wchar_t* SkipProgramName(const wchar_t* p) {
  if (!p) return L"";
  // the same rule as the C runtime's WinMain: a quoted stretch may hold blanks
  bool quoted = false;
  // Anything up to a blank in code order ends the name, tabs included. If a quote is never closed,
  // the rest of the line belongs to the name and the result is empty.
  while (*p > L' ' || (*p && quoted)) {
    if (*p == L'"') quoted = !quoted;
    p++;
  }
  while (*p && *p <= L' ') p++;
  return p;
}

// Splits the line into mode, language, product, version and path, then checks them in turn and
// returns the first problem found. Mode and language are stored before anything can be refused for
// its content, because RunInstaller needs them to decide whether and in which language to report
// the problem. The other fields can be relied on only after CMD_OK.
int ParseInstallerCommand(const wchar_t* commandLine, InstallerCommand* cmd) {
  // Clearing everything first leaves the strings empty and uninstall off on an early return.
  memset(cmd, 0, sizeof *cmd);
  cmd->mode = MODE_NORMAL;
  if (!commandLine || !*commandLine) return CMD_EMPTY;

  // Words are split at single blanks from the left; a word counts only when a blank
  // follows it, and whatever is left after the fourth one is the path.
  Span words[4];
  // In "Install english Radiora 1.09 C:\My Apps\a.exe" the four words end at the blank after 1.09,
  // so the path keeps its own blank. Two blanks in a row produce an empty word and shift the later
  // ones.
  int count = 0;
  const wchar_t* p = commandLine;
  while (count < 4) {
    const wchar_t* blank = wcschr(p, L' ');
    if (!blank) break;
    words[count].text = p;
    words[count].length = (int)(blank - p);
    count++;
    p = blank + 1;
  }
  Span rest = {p, (int)wcslen(p)};

  if (count >= 1) {
    // Any other first word, such as "Install", leaves the normal mode set above.
    if (SpanEquals(words[0], L"Silent")) cmd->mode = MODE_SILENT;
    else if (SpanEquals(words[0], L"Message")) cmd->mode = MODE_MESSAGE;
  }
  // Any language word other than "german" means English.
  if (count >= 2) cmd->german = SpanEquals(words[1], L"german");
  if (count < 4 || words[2].length == 0 || words[3].length == 0) return CMD_INCOMPLETE;

  // A path enclosed in one pair of double quotes is taken without them.
  if (rest.length >= 2 && rest.text[0] == L'"' && rest.text[rest.length - 1] == L'"') {
    rest.text++;
    rest.length -= 2;
  }
  // Reached by a line that ends right after the version's blank, and by a path of just two quotes.
  if (rest.length == 0) return CMD_INCOMPLETE;

  Span product = words[2], version = words[3];
  if (words[1].length > LANGUAGE_MAX) return CMD_LANGUAGE_TOO_LONG;
  // The lengths are tested before the characters, so a word that fails both tests is reported as
  // too long.
  if (!CopySpan(product, cmd->product, PRODUCT_MAX + 1)) return CMD_PRODUCT_TOO_LONG;
  if (!CopySpan(version, cmd->version, VERSION_MAX + 1)) return CMD_VERSION_TOO_LONG;
  if (!IsFileNameWord(product)) return CMD_PRODUCT_NOT_A_NAME;
  if (!IsFileNameWord(version)) return CMD_VERSION_NOT_A_NAME;

  // The dots are dropped for the file name only: 1.09 becomes 109, and Radiora gives
  // Radiora109.lrtemplate.
  int d = 0;
  for (const wchar_t* v = cmd->version; *v; v++)
    if (*v != L'.') cmd->dotlessVersion[d++] = *v;
  cmd->dotlessVersion[d] = 0;
  // Product and version are joined before the device test, because they may form a device name
  // only together: "Com" and "1" give "Com1".
  wchar_t base[PRODUCT_MAX + VERSION_MAX + 1] = L"";
  AppendText(base, PRODUCT_MAX + VERSION_MAX + 1, cmd->product);
  AppendText(base, PRODUCT_MAX + VERSION_MAX + 1, cmd->dotlessVersion);
  // A version made only of dots leaves d at 0 and is refused too.
  if (d == 0 || IsDeviceName(base)) return CMD_NO_FILE_NAME;

  // The title shown to the user keeps the dots: "Radiora 1.09".
  AppendText(cmd->title, TITLE_MAX + 1, cmd->product);
  AppendText(cmd->title, TITLE_MAX + 1, L" ");
  AppendText(cmd->title, TITLE_MAX + 1, cmd->version);

  // The path is written between double quotes in the preset: a quote or a line break
  // inside it would end the string early, and no Windows path holds either.
  for (int i = 0; i < rest.length; i++)
    if (rest.text[i] == L'"' || rest.text[i] < 0x20) return CMD_PATH_NOT_A_PATH;

  // The quotes are already off, so "uninstall" in quotes counts as well. The comparison is exact;
  // "Uninstall" would be taken for a path. escapedPath stays empty here.
  if (SpanEquals(rest, L"uninstall")) {
    cmd->uninstall = 1;
    return CMD_OK;
  }
  // A backslash starts an escape inside the preset's quoted string, so each one is written twice:
  // C:\Apps\a.exe grows from 13 to 15 characters. The limit applies to the doubled length.
  int n = 0;
  for (int i = 0; i < rest.length; i++) {
    int need = rest.text[i] == L'\\' ? 2 : 1;
    // Tested before either character is written, so a pair is never split. The partial path is
    // cleared on failure so that it cannot be mistaken for a whole one.
    if (n + need > PATH_MAX_DOUBLED) {
      cmd->escapedPath[0] = 0;
      return CMD_PATH_TOO_LONG;
    }
    cmd->escapedPath[n++] = rest.text[i];
    if (need == 2) cmd->escapedPath[n++] = L'\\';
  }
  cmd->escapedPath[n] = 0;
  return CMD_OK;
}

// The name must match exactly, including case. A product outside the table gets the common
// identifier at the end, so a new product needs its own row to have its own id.
const char* ChooseProductIdentifier(const wchar_t* product) {
  static const struct {
    const wchar_t* product;
    const char* id;
  } kIds[] = {
      {L"Tintora", "3F1A9C20-6B7D-4E21-9A0C-5D2E8B17C460"},
      {L"Keenwick", "C08E5D13-2A94-47F6-B3E8-91D0A6F25C7B"},
      {L"Radiora", "6D29B4E7-E851-4C3A-8E62-0B7A14C9D3E5"},
      {L"Grisella", "9A47E0C2-1D8B-4F5E-A739-E26C05B8F41D"},
      {L"Depthon", "E5C81F6A-7B32-4D09-9C4E-38F1A0D6B2C7"},
  };
  for (const auto& k : kIds)
    if (wcscmp(product, k.product) == 0) return k.id;
  return "No-ID-Generated-567363465FA-45453433";
}

// Gives the whole name or an empty one, never a cut one; RunInstaller tests the first character of
// the result to tell the two apart.
int BuildPresetFileName(const InstallerCommand* cmd, wchar_t* out, int outSize) {
  if (outSize <= 0) return 0;
  out[0] = 0;
  if (AppendText(out, outSize, cmd->product) && AppendText(out, outSize, cmd->dotlessVersion) &&
      AppendText(out, outSize, L".lrtemplate"))
    return 1;
  out[0] = 0;
  return 0;
}

// Returns the length in bytes without the terminator, or -1 when the text does not fit; the buffer
// is then incomplete and must not be written.
int BuildPresetText(const InstallerCommand* cmd, char* out, int outSize) {
  if (outSize <= 0) return -1;
  int used = 0;
  out[0] = 0;
  // The chain stops at the first piece that does not fit. Line ends are spelled out as \r\n
  // because the file is opened in binary mode, which does not translate them. Only the title and
  // path can hold non-ASCII characters, hence AppendUtf8 for those.
  bool ok = AppendAscii(out, outSize, &used, "s = {\r\n") &&
            AppendAscii(out, outSize, &used, "\tid = \"") &&
            AppendAscii(out, outSize, &used, ChooseProductIdentifier(cmd->product)) &&
            AppendAscii(out, outSize, &used, "\",\r\n\tinternalName = \"") &&
            AppendUtf8(out, outSize, &used, cmd->title) &&
            AppendAscii(out, outSize, &used, "\",\r\n\ttitle = \"") &&
            AppendUtf8(out, outSize, &used, cmd->title) &&
            AppendAscii(out, outSize, &used,
                        "\",\r\n"
                        "\ttype = \"ExternalEditor\",\r\n"
                        "\tvalue = {\r\n"
                        "\t\texternalEditingFormat = \"TIFF_None_16_ProPhotoRGB\",\r\n"
                        "\t\texternalEditingFormat_dpi = 240,\r\n"
                        "\t\texternalEditorFullPath = \"") &&
            AppendUtf8(out, outSize, &used, cmd->escapedPath) &&
            AppendAscii(out, outSize, &used,
                        "\",\r\n"
                        "\t},\r\n"
                        "\tversion = 0,\r\n"
                        "}\r\n");
  return ok ? used : -1;
}

void FormatInstallResult(int german, int found, const wchar_t* product, wchar_t* out,
                         int outSize) {
  static const wchar_t kInstalledEnglish[] =
      L"%s was successfuly installed in Adobe Lightroom (Version 2 and higher). You can access "
      L"it on the 'Photo > Edit In' menu.\n\nIf %s does not appear there, deactivate the "
      L"following check box: Edit > Preferences > Presets > Store presets with catalog.\n\nIf "
      L"you are using Lightroom 1.x, please read the manual for installation\ninstructions.";
  static const wchar_t kInstalledGerman[] =
      L"%s wurde erfolgreich in Adobe Lightroom (Version 2 und h\u00f6her) installiert. Sie "
      L"k\u00f6nnen es vom 'Foto > Bearbeiten in' Men\u00fc starten.\n\nFalls %s dort nicht "
      L"auftaucht, deaktivieren Sie folgende Option: Bearbeiten > Voreinstellungen > Vorgaben "
      L"> Vorgaben mit Katalog speichern.\n\nFalls Sie Lightroom 1.x verwenden, finden Sie "
      L"Installationsanweisungen\nim Manual.";
  static const wchar_t kNotFoundEnglish[] =
      L"Adobe Lightroom was not found on your system, so it\nwas not possible to install %s in "
      L"Lightroom.";
  static const wchar_t kNotFoundGerman[] =
      L"Adobe Lightroom wurde nicht auf Ihrem System gefunden, daher\nwar es nicht m\u00f6glich, "
      L"%s in Lightroom zu installieren.";
  // found picks success or "not found", german the language within it.
  const wchar_t* format = found ? (german ? kInstalledGerman : kInstalledEnglish)
                                : (german ? kNotFoundGerman : kNotFoundEnglish);
  // The success texts name the product twice, the others once; the spare argument is then ignored.
  const wchar_t* args[] = {product, product};
  FormatText(out, outSize, format, args, 2);
}

void FormatWriteFailure(int german, const wchar_t* presetFile, const wchar_t* product,
                        wchar_t* out, int outSize) {
  static const wchar_t kEnglish[] =
      L"It was not possible to write the Lightroom preset file\n%s\nso %s could not be "
      L"installed in Lightroom.";
  static const wchar_t kGerman[] =
      L"Die Lightroom-Vorgabedatei\n%s\nkonnte nicht geschrieben werden, daher war es nicht "
      L"m\u00f6glich, %s in Lightroom zu installieren.";
  // Arguments are filled in by position, so a translation must name the file first and the product
  // second, as both texts do.
  const wchar_t* args[] = {presetFile, product};
  FormatText(out, outSize, german ? kGerman : kEnglish, args, 2);
}

void FormatCommandProblem(int german, int problem, wchar_t* out, int outSize) {
  // Indexed by problem code, so the texts must stand in the order of the codes, in both languages.
  // The two empty entries belong to the codes below CMD_INCOMPLETE, which are not reported.
  static const wchar_t* const kEnglish[] = {
      L"",
      L"",
      L"The command line of PresetInstaller is incomplete.",
      L"The language on the command line is longer than 31 characters.",
      L"The product name on the command line is longer than 31 characters.",
      L"The version on the command line is longer than 7 characters.",
      L"The product name on the command line contains a character that is not allowed in a "
      L"file name (\\ / : * ? \" < > | or a control character).",
      L"The version on the command line contains a character that is not allowed in a file "
      L"name (\\ / : * ? \" < > | or a control character).",
      L"The product name and the version on the command line do not give a usable file name "
      L"for the preset.",
      L"The program path on the command line contains a double quote or a control character.",
      L"The program path on the command line is too long (at most 243 characters, with every "
      L"backslash counted twice).",
  };
  static const wchar_t* const kGerman[] = {
      L"",
      L"",
      L"Die Befehlszeile von PresetInstaller ist unvollst\u00e4ndig.",
      L"Die Sprache in der Befehlszeile ist l\u00e4nger als 31 Zeichen.",
      L"Der Produktname in der Befehlszeile ist l\u00e4nger als 31 Zeichen.",
      L"Die Version in der Befehlszeile ist l\u00e4nger als 7 Zeichen.",
      L"Der Produktname in der Befehlszeile enth\u00e4lt ein Zeichen, das in Dateinamen nicht "
      L"erlaubt ist (\\ / : * ? \" < > | oder ein Steuerzeichen).",
      L"Die Version in der Befehlszeile enth\u00e4lt ein Zeichen, das in Dateinamen nicht "
      L"erlaubt ist (\\ / : * ? \" < > | oder ein Steuerzeichen).",
      L"Produktname und Version in der Befehlszeile ergeben keinen verwendbaren Dateinamen "
      L"f\u00fcr die Vorgabe.",
      L"Der Programmpfad in der Befehlszeile enth\u00e4lt ein Anf\u00fchrungszeichen oder ein "
      L"Steuerzeichen.",
      L"Der Programmpfad in der Befehlszeile ist zu lang (h\u00f6chstens 243 Zeichen, wobei "
      L"jeder Backslash doppelt z\u00e4hlt).",
  };
  // The placeholder takes the sentence for the problem; the usage lines after it are the same for
  // all problems.
  static const wchar_t kUsageEnglish[] =
      L"%s\n\nThe command line must be: mode language product version program-path (or "
      L"uninstall),\nfor example: Install english Radiora 1.09 C:\\Apps\\Radiora\\Radiora.exe"
      L"\n\nNothing was changed in Lightroom.";
  static const wchar_t kUsageGerman[] =
      L"%s\n\nDie Befehlszeile muss lauten: Modus Sprache Produkt Version Programmpfad (oder "
      L"uninstall),\nzum Beispiel: Install german Radiora 1.09 C:\\Apps\\Radiora\\Radiora.exe"
      L"\n\nIn Lightroom wurde nichts ge\u00e4ndert.";
  const int count = (int)(sizeof kEnglish / sizeof kEnglish[0]);
  // A new code after CMD_PATH_TOO_LONG needs this bound moved and a text added to both tables. The
  // check compares counts only, so a wrong order would still compile.
  static_assert(sizeof kEnglish / sizeof kEnglish[0] == CMD_PATH_TOO_LONG + 1, "one text per problem");
  static_assert(sizeof kGerman / sizeof kGerman[0] == CMD_PATH_TOO_LONG + 1, "one text per problem");
  // Codes outside the table, and those without a text, fall back to "incomplete", so the lookup
  // below stays in range and the message is not blank.
  if (problem < CMD_INCOMPLETE || problem >= count) problem = CMD_INCOMPLETE;
  const wchar_t* args[] = {german ? kGerman[problem] : kEnglish[problem]};
  FormatText(out, outSize, german ? kUsageGerman : kUsageEnglish, args, 1);
}
