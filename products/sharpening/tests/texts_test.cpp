// Keenwick's language files as the program carries them: every file reads without stray
// entries, the rows the program quotes in English are there word for word, every control with
// hover help has its help text in both languages, no row outgrows its table, German has the
// rows, items and separators of English, and the English captions are those of the control
// table.
#include <gtest/gtest.h>
#include "framework/text_resource_checks.h"
#include "products/sharpening/control_table.h"

#include <string>
#include <vector>

namespace {

// Every test in this group loads its files through here, so they all parse rows with the same
// number width and offset. The name serves twice, as the key of the embedded resource and as the
// first argument of the row reader.
LanguageFileRows Read(const std::string &name)
{
    // 256-slot files: three number positions, "x" adds 200
    return ReadLanguageRows(name, LoadRawTextResource(name.c_str()), 3, 200);
}

// A macro and not a constant, because the quoted rows join it to its neighbours as adjacent string
// literals, which works only with literals. The backslashes on both sides belong to the rows, so
// the dashes stand as an item of their own between two menu items.
#define SEP "------------------------------"

// The English long texts the program's behaviour rests on.
const QuotedRow kQuotedTexts[] = {
    {256, "Sorry, no description available..."},
    {263, "Welcome to Keenwick!\\\\By default Keenwick applies an automatic sharpening according\\to the settings of "
          "the Auto tab sheet.\\\\Keenwick offers various modes for different tasks and an \\Advanced Mode with all "
          "available controls. The Easy Mode only\\contains the basic controls, so it is a good start if you "
          "are\\unfamiliar with Keenwick.\\\\Do you want to start Keenwick in Easy Mode?"},
    {264, "The HTML Manual can't be found at\\\\%s%s\\\\Please make sure that you installed it."},
    {266, "Sorry, no logged settings were found for the current image."},
    {267, "Split View Off\\" SEP "\\Right View\\Left View\\Bottom View\\Top View\\" SEP
          "\\Sharpen Vert.\\Edges Vert.\\Surface Vert.\\" SEP "\\Sharpen Horiz.\\Edges Horiz.\\Surface Horiz."},
    {268, "Split View Off\\" SEP "\\Right View\\Left View\\Bottom View\\Top View"},
    {269, "If the 'Suppress Scripting' check box is activated, Keenwick will ignore\\the settings that are passed by "
          "actions, scripts and smart objects.\\This feature only works if the Keenwick dialog is "
          "displayed.\\\\Do you really want to activate it?"},
    {270, "Welcome to Keenwick!\\\\To open an image file please click on the Open button at the\\bottom or use the "
          "arrow-down menu in the top left corner.\\\\Keenwick offers various modes for different tasks and an "
          "\\Advanced Mode with all available controls. The Easy Mode only\\contains the basic controls, so it is a "
          "good start if you are\\unfamiliar with Keenwick.\\\\Do you want to start Keenwick in Easy Mode?"},
};

// The English short texts: menu items, titles, tab captions and formats.
const QuotedRow kQuotedShortTexts[] = {
    {0, "Default"}, {1, "People"}, {2, "Portrait"}, {3, "Fine Art Nude"}, {4, "Landscape"},
    {5, "Architecture"}, {6, "Close-up"}, {7, "Nightshot"}, {8, "High-ISO"},
    {10, "Fine Sharpen"}, {11, "Edge Sharpen"}, {12, "Anti-Haze"}, {13, "Boost"}, {14, "Grain Sharp"},
    {15, "Soft Focus"}, {16, "Diffusion"}, {17, "Fog"}, {18, "Surface Blur"}, {19, "Noise Reduce"},
    {20, "Default Colors"}, {21, "Default Skin"}, {22, "Bright Skin"}, {23, "Dark Skin"}, {24, "Default Sky"},
    {25, "Bright Sky"}, {26, "Dark Sky"}, {27, "Default Trees"}, {28, "Bright Trees"}, {29, "Dark Trees"},
    {30, "Default"}, {31, "Strong"}, {32, "Weak"}, {33, "Version 1 Default"}, {34, "Full Surface"},
    {35, "Plain Edges"}, {40, "Art"}, {41, "Blur"}, {42, "Glow"}, {43, "Sharp"},
    {45, "Default"}, {46, "No Halo Reduction"}, {47, "Light Halo Reduction"}, {48, "Average Halo Reduction"},
    {49, "Strong Halo Reduction"}, {50, " Single "}, {51, " Edges "}, {52, " Surface "}, {53, " Adaptive "},
    {60, "Auto\\Manual\\Fix\\Mask\\Effect"}, {62, "Auto\\Manual"}, {63, "Manual\\Fix"}, {64, "Manual\\Mask"},
    {65, "Effect"}, {66, "Manual\\Fix\\Mask"},
    {69, "Default Settings"}, {70, "Version 1 Defaults"}, {71, "Previous Settings"}, {72, "Own Defaults"},
    {73, "Logged Settings"}, {74, "Remove Sample Area"}, {75, "Copy Settings To Preview 1"},
    {76, "Copy Settings To Preview 2"}, {77, "Copy Settings To Preview 3"},
    {82, "Undo"}, {83, "Please choose a color:"}, {84, "Open Preset..."}, {85, "Save Preset..."},
    {86, "Open Preset"}, {87, "Failed to open preset file."}, {88, "Save Preset"}, {89, "Failed to save preset file."},
    {90, "Edges:   %03d%%, %.01f\\Surface: %03d%%, %.01f"},
    {91, "Edges:   %03d%%, %.01f-%.01f\\Surface: %03d%%, %.01f-%.01f"},
    {93, "  Display   Contone  Halftone    Inkjet"},
    {94, "Select Preset (To be used as your own default)"},
    {95, "%.01f x %.01f in  or  %.01f x %.01f cm  at %d ppi"},
    {96, "Image Size:  %d x %d pixel"},
    {100, "Abstract Art"}, {101, "Angel FX"}, {102, "Black Painting"}, {103, "Black Smoke"}, {104, "Black Death"},
    {105, "Black Glow"}, {106, "Bloody Sunday"}, {107, "Blue Sea"}, {108, "Color Sketch"}, {109, "Color Sketch 2"},
    {110, "Copperplate"}, {111, "Copperplate 2"}, {112, "Cracks"}, {113, "Cracks 2"}, {114, "Dark Glass"},
    {115, "Damaged Photo"}, {116, "Dirty Image"}, {117, "Engraved"}, {118, "Fine Drawing"}, {119, "Green Slime"},
    {120, "Hard Drawing"}, {121, "Haze"}, {122, "Red"}, {123, "Sculpture Art"}, {124, "Soft Drawing"},
    {125, "Spots"}, {126, "Stone Carved"}, {127, "Stone Carved 2"}, {128, "Texturized Glow"}, {129, "White Paint"},
    {130, "Woodcut"}, {131, "Woodcut 2"}, {132, "Dreamvision"}, {133, "Extreme Contour"}, {134, "Median Blur"},
    {135, "Soft Focus"}, {136, "Soft Glow"}, {137, "Soft Light"}, {138, "Soft"}, {139, "Special Soft Focus"},
    {140, "Smooth Skin"}, {141, "Smooth Skin 2"}, {142, "Smooth Skin 3"}, {143, "Smooth Skin 4"},
};

// Captions that differ from the table's: BuildControls writes the built-in texts that the
// language table then replaces (without accelerator marks, "Detail Map", "Language", the
// languages in their own names); the position read-out keeps its own text.
const std::vector<int> kBuiltInCaptions = {58, 97, 112, 127, 205, 215, 216};

// Problems are gathered over the three files of a language and reported together. English goes
// through the same loop: comparing it with itself adds little, but its readability, row sizes and
// help texts are checked here too.
TEST(KeenwickTexts, BothLanguagesReadAndHaveEveryRowOfEnglish)
{
    // The order must match suffixes below, because english[k] is the reference for the file built
    // from suffixes[k].
    LanguageFileRows english[3] = {Read("ENGLISHCONTROLS.TXT"), Read("ENGLISHTEXT.TXT"), Read("ENGLISHTEXT2.TXT")};
    for (const char *language : {"ENGLISH", "GERMAN"}) {
        SCOPED_TRACE(language);
        const char *suffixes[] = {"CONTROLS.TXT", "TEXT.TXT", "TEXT2.TXT"};
        // Parallel to suffixes: the limit is 1024 bytes for a row of the controls file, 512 for a
        // long text and 80 for a short text. A change to one array needs the same change in the
        // other.
        const size_t rowBytes[] = {1024, 512, 80};
        Problems p;
        for (int k = 0; k < 3; k++) {
            LanguageFileRows file = Read(std::string(language) + suffixes[k]);
            for (const std::string &s : CheckReadable(file))
                p.push_back(s);
            for (const std::string &s : CheckRowSizes(file, rowBytes[k]))
                p.push_back(s);
            for (const std::string &s : CheckSameRows(english[k], file))
                p.push_back(s);
            // Index 1 is TEXT.TXT, the file the help texts are looked up in; the other two files
            // are not asked for them.
            if (k == 1)
                for (const std::string &s : CheckHelpRows(file, kKeenwickControls))
                    p.push_back(s);
        }
        // This stands inside the language loop but after the file loop, so each language gives at
        // most one failure, which lists all its problems.
        EXPECT_TRUE(p.empty()) << JoinProblems(p);
    }
}

// Only English is compared word for word. German is held to the English set of rows by the test
// above, since its wording has to differ.
TEST(KeenwickTexts, TheQuotedEnglishRowsAndTheTablesCaptionsAreThere)
{
    Problems p = CheckQuotedRows(Read("ENGLISHTEXT.TXT"), kQuotedTexts);
    for (const std::string &s : CheckQuotedRows(Read("ENGLISHTEXT2.TXT"), kQuotedShortTexts))
        p.push_back(s);
    // The last argument lists the controls whose captions may differ from the table. A control
    // whose built-in text is replaced on purpose belongs in that list.
    for (const std::string &s :
         CheckCaptionsMatchTable(Read("ENGLISHCONTROLS.TXT"), kKeenwickControls, kBuiltInCaptions))
        p.push_back(s);
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
}

// Each format row is reduced to its conversion letters and compared with the expected sequence. A
// translation may change the words and spacing, but swapping a %d with a %f would make the
// formatting read its arguments with the wrong types.
TEST(KeenwickTexts, TheFormatsTakeTheirNumbersInBothLanguages)
{
    // a format row has exactly the conversions the program passes, in order
    struct Format {
        int row;
        // One letter per argument, with '%' standing for a literal "%%", which takes none. Row 90,
        // "%03d%%, %.01f" twice over, gives "d%fd%f".
        const char *conversions;
    } formats[] = {{90, "d%fd%f"}, {91, "d%ffd%ff"}, {95, "ffffd"}, {96, "dd"}};
    for (const char *language : {"ENGLISH", "GERMAN"}) {
        LanguageFileRows texts = Read(std::string(language) + "TEXT2.TXT");
        for (const Format &f : formats) {
            std::string found;
            const std::string &t = texts.rows[f.row];
            // Written as i + 1 < size, so that t[i + 1] exists and an empty row skips the loop;
            // size() - 1 would wrap round at zero.
            for (size_t i = 0; i + 1 < t.size(); i++) {
                if (t[i] != '%')
                    continue;
                size_t j = i + 1;
                if (t[j] == '%') {
                    found += '%';
                    // Steps onto the second sign, and the loop's i++ then passes it. Otherwise the
                    // second sign of "%%, " would start a conversion of its own and record the
                    // comma.
                    i = j;
                    continue;
                }
                // Skips zero padding, width and precision: "%03d" stops at 'd', "%.01f" at 'f'.
                // The cast is needed because accented letters can be negative as char, which
                // isdigit does not accept.
                while (j < t.size() && (isdigit((unsigned char)t[j]) || t[j] == '.'))
                    j++;
                // A row that breaks off inside a conversion, such as "%03", adds nothing, so its
                // sequence comes out too short and the comparison fails.
                if (j < t.size())
                    found += t[j];
                i = j;
            }
            EXPECT_EQ(found, f.conversions) << language << " row " << f.row;
        }
        // the long-text formats: the manual's folder and name
        LanguageFileRows longTexts = Read(std::string(language) + "TEXT.TXT");
        const std::string &missing = longTexts.rows[264];
        // The two conversions must stand side by side, so a translation that puts a separator or a
        // word between them fails.
        EXPECT_NE(missing.find("%s%s"), std::string::npos) << language;
    }
}

}   // namespace
