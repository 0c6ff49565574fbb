// Grisella's long and short language files as the program carries them: every file reads
// without stray entries, the rows the program quotes are there word for word, every control
// with hover help has its help text in both languages, no row outgrows its table, German has
// the rows, items and separators of English, and the formats take the program's numbers. The
// preview cursors are there at both sizes.
#include <gtest/gtest.h>
#include <windows.h>
#include "framework/text_resource_checks.h"
#include "products/black_white/control_table.h"
#include "products/effects/effects_texts.h"

#include <ctype.h>
#include <string>
#include <vector>

namespace {

LanguageFileRows Read(const std::string &name)
{
    // 400-slot files: four number positions, "x" adds 310
    return ReadLanguageRows(name, LoadRawTextResource(name.c_str()), 4, 310);
}

void Add(Problems *to, const Problems &from)
{
    to->insert(to->end(), from.begin(), from.end());
}

// The long texts that the program's behaviour rests on (rows 400, 409 and 412 are written
// x90, x99 and x102 in the files).
const QuotedRow kQuotedTexts[] = {
    {150, "Click on one of the color boxes to select which color area will be adjusted in the image. You can select "
          "individual brightness, contrast and colorkey settings for each color."},
    {170, "This combo box contains various effect presets. The presets of all combo boxes are combined to one final "
          "effect."},
    {189, "The 'More...' hyper link switches to the appropriate mode for adjusting the effect in greater detail."},
    {400, "No description available ..."},
    {403, "Sorry, but the following preset file can't be opened:\\\\%s\\To correct this problem please choose 'Own "
          "Defaults'\\from the 'On Reset' combo box on the Prefs tab \\and select a preset file."},
    {407, "The HTML Manual can't be found.\\Make sure that it is installed."},
    {409, "Double click the slider label to reset the slider to its default value."},
    {410, "Sorry, no logged settings were found for the current image."},
    {412, "Shift click a tab button to reset its controls to default values."},
};

// The short texts: tab captions, tool menus, labels, menus, dialog titles and formats.
const QuotedRow kQuotedShortTexts[] = {
    {0, "Preset"}, {1, "Preset\\FX1\\Select\\Main\\FX2\\Mask"}, {2, "Eraser"}, {3, "Brush"}, {4, "Preset\\Adjust"},
    {8, "Polarizer"}, {9, "Dynamic Contrast"}, {10, "Tone"}, {11, "Color"}, {12, "Bicolor"},
    {14, "Brightness"}, {15, "Contrast"}, {16, "Colorkey"}, {18, "Glow"},
    {19, "Mask Brightness"}, {20, "Mask Color"}, {21, "Mask Saturation"}, {22, "Red"}, {23, "Green"}, {24, "Blue"},
    {25, "Aging"}, {26, "ND-Grad"}, {27, "Diffusion"}, {28, "Vignette"}, {29, "Mask Linear"}, {30, "Mask Circular"},
    {34, "Open Own Defaults Preset"}, {38, "Generic"}, {39, "Other"},
    {40, "Mode"}, {41, "Controls"}, {42, "Gradient"}, {43, "Gradient"}, {44, "Gradient"}, {45, "Method"},
    {46, "Type"}, {47, "On Start Up"}, {48, "Language"}, {49, "Edge"}, {50, "Mask"}, {51, "Skin"},
    {55, "Copy Settings To Preview 1"}, {56, "Copy Settings To Preview 2"}, {57, "Copy Settings To Preview 3"},
    {64, "File\\Preset\\Show\\Disable\\Help"},
    {66, "HTML Manual..."}, {67, "PDF Manual..."}, {68, "Product Page..."}, {69, "About..."},
    {75, "Reset Preset Folder"},
    {80, "Hue"}, {81, "Range"}, {82, "Shadow-Hue"}, {85, "Amount"}, {86, "Amount A"},
    {128, "Offset"}, {129, "Size"}, {130, "Show All"},
    {139, "Default Settings"}, {140, "Previous Settings"}, {141, "Own Defaults"}, {142, "Logged Settings"},
    {143, "Define Own Defaults"},
    {150, "Contrast"}, {151, "Shadows"}, {152, "Highlights"}, {153, "Please choose a color:"},
    {154, "Open Preset..."}, {155, "Save Preset..."}, {156, "Open Preset"}, {157, "Failed to open preset file."},
    {158, "Save Preset As"}, {159, "Failed to save preset file."}, {160, "Save Preset As..."},
    {161, "Thumbnails"}, {162, "Icons"}, {163, "List"}, {164, "Very Large Thumbs"}, {165, "Large Thumbs"},
    {166, "Medium Thumbs"}, {167, "Small Thumbs"}, {168, "Very Small Thumbs"}, {169, "Labels"},
    {170, "Multi-CPU Off (%d CPUs)"}, {171, "Show Blown Highlights"},
};

// The German short texts the program fixes: the labels and the preset file dialogs.
const QuotedRow kQuotedGermanShortTexts[] = {
    {40, "Modus"}, {41, "Regler"}, {43, "Gradient"}, {44, "Gradient"}, {45, "Methode"}, {46, "Typ"},
    {47, "Beim Start"}, {48, "Sprache"}, {49, "Muster"}, {50, "Maske"}, {51, "Skin"},
    {156, "Preset Öffnen"}, {157, "Fehler beim Öffnen der Presetdatei."},
    {158, "Preset Speichern Als"}, {159, "Fehler beim Speichern der Presetdatei."},
};

// A row's printf conversions in order ("%%" as "%").
std::string Conversions(const std::string &t)
{
    std::string found;
    for (size_t i = 0; i < t.size(); i++) {
        if (t[i] != '%' || i + 1 >= t.size())
            continue;
        size_t j = i + 1;
        while (j < t.size() && (isdigit((unsigned char)t[j]) || t[j] == '.'))
            j++;
        if (j < t.size())
            found += t[j];
        i = j;
    }
    return found;
}

TEST(GrisellaTexts, BothLanguagesReadWithEveryRowOfEnglishAndEveryHelpText)
{
    const std::vector<ControlRow> ownHelp = EffectsControlRows(kBlackWhiteWindow, true);
    const LanguageFileRows english[2] = {Read("ENGLISHTEXT.TXT"), Read("ENGLISHTEXT2.TXT")};
    for (const char *language : {"ENGLISH", "GERMAN"}) {
        SCOPED_TRACE(language);
        const char *suffixes[] = {"TEXT.TXT", "TEXT2.TXT"};
        const size_t rowBytes[] = {512, 80};
        Problems p;
        for (int k = 0; k < 2; k++) {
            LanguageFileRows file = Read(std::string(language) + suffixes[k]);
            Add(&p, CheckReadable(file));
            Add(&p, CheckRowSizes(file, rowBytes[k]));
            Add(&p, CheckSameRows(english[k], file));
            if (k == 1)
                continue;
            Add(&p, CheckHelpRows(file, AsControlTable(ownHelp)));
            // the rows that stand for a group of controls, and the messages
            for (int row : {150, 170, 189, 400, 401, 403, 406, 407, 409, 410, 412})
                if (file.rows[row].empty())
                    p.push_back(file.name + ": row " + std::to_string(row) + " is empty");
            // rows up to 256 keep a backslash as it is: a help text there holds none
            for (const auto &row : file.rows)
                if (row.first <= 256 && row.second.find('\\') != std::string::npos)
                    p.push_back(file.name + ": row " + std::to_string(row.first) + " holds a backslash");
        }
        EXPECT_TRUE(p.empty()) << JoinProblems(p);
    }
}

TEST(GrisellaTexts, TheQuotedRowsAreThereWordForWord)
{
    Problems p = CheckQuotedRows(Read("ENGLISHTEXT.TXT"), kQuotedTexts);
    Add(&p, CheckQuotedRows(Read("ENGLISHTEXT2.TXT"), kQuotedShortTexts));
    // the German file holds code page 1252: the quoted UTF-8 is turned into it first
    std::vector<std::string> german;
    for (const QuotedRow &row : kQuotedGermanShortTexts) {
        std::string bytes;
        for (size_t i = 0; row.text[i]; i++) {
            unsigned char c = (unsigned char)row.text[i];
            if ((c & 0xE0) == 0xC0 && row.text[i + 1])
                bytes += (char)(((c & 0x1F) << 6) | ((unsigned char)row.text[++i] & 0x3F));
            else
                bytes += (char)c;
        }
        german.push_back(bytes);
    }
    std::vector<QuotedRow> germanRows;
    for (size_t i = 0; i < german.size(); i++)
        germanRows.push_back({kQuotedGermanShortTexts[i].row, german[i].c_str()});
    Add(&p, CheckQuotedRows(Read("GERMANTEXT2.TXT"), germanRows.data(), germanRows.size()));
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
}

TEST(GrisellaTexts, TheFormatsTakeTheProgramsNumbersInBothLanguages)
{
    for (const char *language : {"ENGLISH", "GERMAN"}) {
        LanguageFileRows shortTexts = Read(std::string(language) + "TEXT2.TXT");
        EXPECT_EQ(Conversions(shortTexts.rows[170]), "d") << language;   // the processor count
        LanguageFileRows longTexts = Read(std::string(language) + "TEXT.TXT");
        EXPECT_EQ(Conversions(longTexts.rows[403]), "s") << language;    // the preset path
    }
}

// The cursors the preview tools show load at 32 pixels (100 %) and 64 pixels (200 %), with
// their hot spot inside the drawing and scaled with it.
TEST(GrisellaCursors, EveryToolCursorLoadsAtBothSizes)
{
    for (int id : {103, 105, 106, 107, 108, 110, 113, 114}) {
        POINT spot[2] = {};
        for (int k = 0; k < 2; k++) {
            const int size = 32 << k;
            HCURSOR cursor = (HCURSOR)LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_CURSOR, size,
                                                 size, 0);
            ASSERT_NE(cursor, nullptr) << "cursor " << id << " at " << size;
            ICONINFO info = {};
            ASSERT_TRUE(GetIconInfo(cursor, &info)) << id;
            BITMAP mask = {};
            GetObjectA(info.hbmMask, sizeof mask, &mask);
            EXPECT_EQ(mask.bmWidth, size) << "cursor " << id;
            spot[k] = {(LONG)info.xHotspot, (LONG)info.yHotspot};
            EXPECT_LT(info.xHotspot, (DWORD)size) << id;
            EXPECT_LT(info.yHotspot, (DWORD)size) << id;
            if (info.hbmMask)
                DeleteObject(info.hbmMask);
            if (info.hbmColor)
                DeleteObject(info.hbmColor);
            DestroyCursor(cursor);
        }
        if (id != 103) {   // the framework's hand has one size
            EXPECT_EQ(spot[1].x, 2 * spot[0].x) << "cursor " << id;
            EXPECT_EQ(spot[1].y, 2 * spot[0].y) << "cursor " << id;
        }
    }
}

}   // namespace
