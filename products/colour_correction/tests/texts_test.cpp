// Tintora's language files as the program carries them: every file reads without stray
// entries, the rows the program quotes in English are there word for word, every control
// with hover help has its help text in every language, no row outgrows its table, every
// language has the rows, items and separators of English, and the English captions are those
// of the control table.
#include <gtest/gtest.h>
#include "framework/text_resource_checks.h"
#include "products/colour_correction/control_table.h"

#include <string>
#include <vector>

namespace {

const char *const kLanguages[] = {"ENGLISH", "GERMAN", "DUTCH", "FRENCH", "SPANISH", "PORTUGUESE", "ROMANIAN"};

LanguageFileRows Read(const std::string &name)
{
    // 256-slot files: three number positions, "x" adds 200
    return ReadLanguageRows(name, LoadRawTextResource(name.c_str()), 3, 200);
}

// The English rows the program's behaviour rests on.
const QuotedRow kQuotedTexts[] = {
    {140, "Red"},
    {141, "Green"},
    {142, "Blue"},
    {143, "Hue"},
    {144, "Saturation"},
    {145, "Lightness"},
    {146, "Lightness"},
    {147, "Red"},
    {148, "Blue"},
    {149, "Luminancy"},
    {150, "Blue"},
    {151, "Red"},
    {152, "Color Temp."},
    {153, "Saturation"},
    {154, "Brightness"},
    {155, "Cyan"},
    {156, "Magenta"},
    {157, "Yellow"},
    {160, "Default Settings"},
    {161, "Original Image"},
    {162, "Previous Setting"},
    {163, "Own Defaults"},
    {164, "Logged Settings"},
    {165, "Reset Cast Tab"},
    {166, "Reset Color Tab"},
    {167, "Reset Brightness"},
    {168, "Reset Extras Tab"},
    {169, "Restore Sample Area"},
    {170, "Remove 2. Sample Area"},
    {171, "Sorry, but the following preset file can't be opened:"},
    {172, "Please choose a Source color:"},
    {173, "Please choose a Target color:"},
    {174, "Select Preset (To be used as your default)"},
    {175, "The HTML Manual can't be found. Make sure that you installed it."},
    {176, "Save Preset..."},
    {177, "Failed to save preset file."},
    {178, "Open Preset..."},
    {179, "Failed to open preset file."},
    {183, "Show Blown Highlights"},
    {184, "Cast: %.1f%%   Remaining: %.1f%%   Effectivity: %.1f%%"},
    {185, "Cast: %.1f%%"},
    {186, "Candle"},
    {187, "Sunset"},
    {188, "Bulb"},
    {189, "Halogen"},
    {190, "Carbon"},
    {191, "Fluorescent"},
    {192, "Daylight"},
    {193, "Sunlight"},
    {194, "Bright Sun"},
    {195, "Cloudy"},
    {196, "Overcast"},
    {197, "Hazy"},
    {198, "Shade"},
    {211, "If possible, please select another area that isn't overexposed."},
    {212, "If possible, please select a brighter area."},
    {213, "If possible, please select a larger area."},
    {245, "Split View Off\\------------------------------\\Right View\\Left View\\Bottom View\\Top View"},
    {246, "Split View Off\\------------------------------\\Right View\\Left View\\Bottom View\\Top View\\"
          "------------------------------\\Cast Types Vert.\\Cast Types Horiz.\\Adjust Cast\\"
          "------------------------------\\Hue Stripes\\Color Temp. Stripes\\Hue Grid\\Color Temp. Grid\\"
          "------------------------------\\Exposure Stripes"},
    {247, "Off\\-------------------------------\\Mild\\Normal\\Strong\\Intense\\Extreme"},
    {248, "Off\\-------------------------------\\Mild\\Normal\\Strong\\Intense\\Extreme\\"
          "-------------------------------\\Manual"},
};

// Captions that differ from the table's: the lists that follow the mode come from the long
// texts, the language list is never replaced, and the pixel position has no words.
const std::vector<int> kOwnCaptions = {20, 25, 79, 84};

TEST(TintoraTexts, EveryLanguageFileReadsAndHasEveryRowOfEnglish)
{
    LanguageFileRows englishTexts = Read("ENGLISHTEXT.TXT"), englishCaptions = Read("ENGLISHCONTROLS.TXT");
    for (const char *language : kLanguages) {
        SCOPED_TRACE(language);
        LanguageFileRows texts = Read(std::string(language) + "TEXT.TXT");
        LanguageFileRows captions = Read(std::string(language) + "CONTROLS.TXT");
        Problems p = CheckReadable(texts);
        for (const std::string &s : CheckReadable(captions))
            p.push_back(s);
        for (const std::string &s : CheckHelpRows(texts, kTintoraControlTable))
            p.push_back(s);
        for (const std::string &s : CheckRowSizes(texts, 512))
            p.push_back(s);
        for (const std::string &s : CheckRowSizes(captions, 1024))
            p.push_back(s);
        for (const std::string &s : CheckSameRows(englishTexts, texts))
            p.push_back(s);
        for (const std::string &s : CheckSameRows(englishCaptions, captions))
            p.push_back(s);
        EXPECT_TRUE(p.empty()) << JoinProblems(p);
        // the two read-outs that carry the count of blown highlights name it alike
        EXPECT_EQ(texts.rows[183], captions.rows[17]);
    }
}

TEST(TintoraTexts, TheQuotedEnglishRowsAndTheTablesCaptionsAreThere)
{
    Problems p = CheckQuotedRows(Read("ENGLISHTEXT.TXT"), kQuotedTexts);
    for (const std::string &s : CheckCaptionsMatchTable(Read("ENGLISHCONTROLS.TXT"), kTintoraControlTable, kOwnCaptions))
        p.push_back(s);
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
}

TEST(TintoraTexts, TheReadOutFormatsTakeTheirNumbersInEveryLanguage)
{
    // a format row has exactly the conversions the program passes
    struct Format {
        int row;
        const char *conversions;
    } formats[] = {{181, "dd"}, {182, "d%d%d%"}, {184, "f%f%f%"}, {185, "f%"}};
    for (const char *language : kLanguages) {
        LanguageFileRows texts = Read(std::string(language) + "TEXT.TXT");
        for (const Format &f : formats) {
            std::string found;
            const std::string &t = texts.rows[f.row];
            for (size_t i = 0; i + 1 < t.size(); i++) {
                if (t[i] != '%')
                    continue;
                if (t[i + 1] == '%') {
                    found += '%';
                    i++;
                } else if (t[i + 1] == 'd') {
                    found += 'd';
                } else if (t.compare(i, 4, "%.1f") == 0) {
                    found += 'f';
                }
            }
            EXPECT_EQ(found, f.conversions) << language << " row " << f.row << ": " << t;
        }
    }
}

} // namespace
