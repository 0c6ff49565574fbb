/*
 * Keeps the host's wording in two constant tables, one for captions and one for messages and help,
 * and picks the column for the current interface language. Both lookup functions check the row
 * number, ask LanguageColumn for the column and return a pointer into static storage.
 * LanguageColumn builds on IsGermanInterface, which reads the language combo where the build has
 * one and the stored gHostLanguage otherwise. The language is worked out afresh at each lookup, so
 * a change shows in the next text fetched, while strings handed out earlier keep their old
 * language. The out-of-memory box bypasses the tables and carries its own wording.
 */
#include "host/host_texts.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "host/host_numbers.h"

// Texts in Windows code page 1252: English in column 0, German in column 1, and Dutch in
// column 2, which only the colour correction product's interface speaks.
static const char *const kHostTexts[HOST_TEXT_COUNT][3] = {
    {"_processed", "_bearbeitet", "_bewerkt"}, // 0
    {"Open...", "\xD6" "ffnen...", "Openen..."}, // 1
    {"Save As...", "Speichern", "Opslaan"}, // 2
    {"Exit", "Beenden", "Afsluiten"}, // 3
    {"Individual Settings", "Individ. Einstellungen", "Individuele instellingen"}, // 4
    {"Close", "Schlie\xDF" "en", "Sluiten"}, // 5
    {"Batch...", "Stapel...", "Batch..."}, // 6
    {"Images", "Bilder", "Foto's"}, // 7
    {"Options", "Optionen", "Opties"}, // 8
    {"Preview", "Vorschau", "Voorbeeld"}, // 9
    {"Output", "Ausgabe", "Uitvoer"}, // 10
    {"Full Size (Slower)", "Volle Gr\xF6\xDF" "e (Langsamer)", "Volle grootte (trager)"}, // 11
    {"Quarter Size (Fast)", "Viertel Gr\xF6\xDF" "e (Schnell)", "Kwart grootte (snel)"}, // 12
    {"Embedded JPEG (Faster)", "Internes JPEG (Schneller)", "Ingebedde JPEG (sneller)"}, // 13
    {"High Quality (Slow)", "Hohe Qualit\xE4t (Langsam)", "Hoge kwaliteit (traag)"}, // 14
    {"Style", "Stil", "Stijl"}, // 15
    {"Vivid", "Lebhaft", "Levendig"}, // 16
    {"Normal", "Normal", "Normaal"}, // 17
    {"Neutral Look", "Neutraler Look", "Neutrale look"}, // 18
    {"White Balance", "Wei\xDF" "bgleich", "Witbalans"}, // 19
    {"Camera Setting", "Kameraeinstellung", "Camera-instelling"}, // 20
    {"Automatic", "Automatisch", "Automatisch"}, // 21
    {"None", "Nein", "Geen"}, // 22
    {"4-Color-Sensor", "4-Farb-Sensor", "4-kleurensensor"}, // 23
    {"Don't Display", "Nicht Anzeigen", "Niet weergeven"}, // 24
    {"Save Options", "Speichern Optionen", "Opslagopties"}, // 25
    {"Batch", "Stapelverarbeitung", "Batchverwerking"}, // 26
    {"Format:", "Format:", "Indeling:"}, // 27
    {"JPG - Jpeg Format", "JPG - Jpeg Format", "JPG - Jpeg-indeling"}, // 28
    {"TIF - Tiff Format", "TIF - Tiff Format", "TIF - Tiff-indeling"}, // 29
    {"PNG - PNG Format", "PNG - PNG Format", "PNG - PNG-indeling"}, // 30
    {"PSD - Photoshop Format", "PSD - Photoshop Format", "PSD - Photoshop-indeling"}, // 31
    {"Quality:", "Qualit\xE4t:", "Kwaliteit:"}, // 32
    {"Compression:", "Kompression:", "Compressie:"}, // 33
    {"None", "Nein", "Geen"}, // 34
    {"Reduce to 8-bit/channel", "Auf 8-bit/Kanal reduzieren", "Terug naar 8 bit/kanaal"}, // 35
    {"Output", "Ausgabe", "Uitvoer"}, // 36
    {"Folder:", "Ordner:", "Map:"}, // 37
    {"Choose", "W\xE4hlen", "Kiezen"}, // 38
    {"Suffix:", "Suffix:", "Achtervoegsel:"}, // 39
    {"RAW Options", "Raw Optionen", "RAW-opties"}, // 40
    {"OK", "OK", "OK"}, // 41
    {"Start", "Start", "Starten"}, // 42
    {"Cancel", "Abbruch", "Annuleren"}, // 43
    {"All Image Files", "Alle Bilddateien", "Alle afbeeldingen"}, // 44
    {"BMP Files", "BMP Dateien", "BMP-bestanden"}, // 45
    {"Camera RAW Files", "Camera RAW Dateien", "Camera RAW-bestanden"}, // 46
    {"JPG Files", "JPG Dateien", "JPG-bestanden"}, // 47
    {"Meta Files", "Meta Dateien", "Metabestanden"}, // 48
    {"PCD Files", "PCD Dateien", "PCD-bestanden"}, // 49
    {"PCX Files", "PCX Dateien", "PCX-bestanden"}, // 50
    {"PNG Files", "PNG Dateien", "PNG-bestanden"}, // 51
    {"PSD Files", "PSD Dateien", "PSD-bestanden"}, // 52
    {"TGA Files", "TGA Dateien", "TGA-bestanden"}, // 53
    {"TIF Files", "TIF Dateien", "TIF-bestanden"}, // 54
    {"Open", "\xD6" "ffnen", "Openen"}, // 55
    {"Save As", "Speichern Als", "Opslaan als"}, // 56
    {"Unable to open the file\n%s", "Die folgende Datei kann nicht ge\xF6" "ffnet werden:\n%s", "Kan het bestand niet openen\n%s"}, // 57
    {"Open...", "\xD6" "ffnen...", "Openen..."}, // 58
    {"Close", "Schlie\xDF" "en", "Sluiten"}, // 59
    {"Close All", "Alle Schlie\xDF" "en", "Alles sluiten"}, // 60
    {"Save As...", "Speichern Als...", "Opslaan als..."}, // 61
    {"Batch...", "Stapelverarbeitung...", "Batchverwerking..."}, // 62
    {"Images", "Bilder", "Foto's"}, // 63
    {"Options...", "Optionen...", "Opties..."}, // 64
    {"About", "\xDC" "ber", "Info"}, // 65
    {"Exit", "Beenden", "Afsluiten"}, // 66
    {"Sorry, but no image is open.", "Sorry, aber kein Bild ist ge\xF6" "ffnet.", "Sorry, er is geen foto geopend."}, // 67
    {"Use Source Folder(s)", "Quellordner verwenden", "Bronmap(pen) gebruiken"}, // 68
    {"Deactivate Effect", "Effekt deaktivieren", "Effect uitschakelen"}, // 69
    {"Size", "Gr\xF6\xDF" "e", "Grootte"}, // 70
    {"Format", "Format", "Indeling"}, // 71
    {"Color Space", "Farbraum", "Kleurruimte"}, // 72
    {"Color", "Farbe", "Kleur"}, // 73
    {"Deactivate Color Management", "Farbmanagement Deaktivieren", "Kleurbeheer uitschakelen"}, // 74
    {"Use Monitor Profile", "Monitorprofil Verwenden", "Monitorprofiel gebruiken"}, // 75
    {"Conversion", "Umwandlung", "Omzetting"}, // 76
    {"Intent", "Priorit\xE4t", "Weergavemethode"}, // 77
    {"Perceptual", "Perzeptiv", "Perceptueel"}, // 78
    {"Satuation", "S\xE4ttigung", "Verzadiging"}, // 79
    {"Relative Colorimetric", "Relativ Farbmetrisch", "Relatief colorimetrisch"}, // 80
    {"Absolute Colorimetric", "Absolut Farbmetrisch", "Absoluut colorimetrisch"}, // 81
    {"Black Point Compensation", "Tiefenkompensierung", "Zwartpuntcompensatie"}, // 82
    {"Defaults...", "Vorgaben...", "Standaardwaarden..."}, // 83
    {"Confirm", "Best\xE4tigung", "Bevestigen"}, // 84
    {"Do you want to restore the default values?", "M\xF6" "chten Sie die Ausgangswerte wiederherstellen?", "Wilt u de standaardwaarden herstellen?"}, // 85
    {"Progress", "Fortschritt", "Voortgang"}, // 86
    {"Recent Files", "Letzte Dateien", "Recente bestanden"}, // 87
};

// Callers name rows by plain number (SetHostTooltipLR asks for 10, 11 and 12), so a new row
// belongs at the end, together with a higher HOST_MESSAGE_COUNT; a row too few would leave null
// pointers that the range check lets through. Rows 4 and 6 are printf formats, and their %d or %s
// must stay the same in all three columns. A literal is split after an escape such as \xF6 when
// the next letter is a to f, because a hex escape swallows every hex digit that follows it.
static const char *const kHostMessages[HOST_MESSAGE_COUNT][3] = {
    {"Sorry, a framework error occured.",
     "Sorry, aber eine Framework-Fehler ist aufgetreten.", "Sorry, er is een fout in het framework opgetreden."}, // 0
    {"Choose a folder or create a new one",
     "Wahlen Sie einen Ordner oder erstellen Sie einen neuen Ordner:", "Kies een map of maak een nieuwe map"}, // 1
    {"The chosen suffix contains illegal characters.",
     "Das gew\xE4hlte Suffix enth\xE4lt illegale Zeichen.", "Het gekozen achtervoegsel bevat ongeldige tekens."}, // 2
    {"The chosen output folder does not exist or is not accessible.",
     "Der gew\xE4hlt Ausgabeordner existiert nicht oder ist nicht zug\xE4nglich.", "De gekozen uitvoermap bestaat niet of is niet toegankelijk."}, // 3
    {"It was not possible to process %d image(s).",
     "Es war nicht m\xF6glich, %d Bild(er) zu verarbeiten.", "Het was niet mogelijk %d foto('s) te verwerken."}, // 4
    {"It was not possible to save the image.",
     "Es war nicht m\xF6glich, das Bild zu speichern.", "Het was niet mogelijk de foto op te slaan."}, // 5
    {"Unable to open the file\n%s",
     "Die folgende Datei kann nicht ge\xF6" "ffnet werden:\n%s", "Kan het bestand niet openen\n%s"}, // 6
    {"The 'Save As...' button displays a file dialog for saving the processed image.",
     "Die 'Speichern' Schaltfl\xE4" "che zeigt einen Dateidialog zum Speichern des bearbeitetes Bild an.", "De knop 'Opslaan' toont een bestandsvenster om de bewerkte foto op te slaan."}, // 7
    {"The 'Exit' button exits without saving the effect.",
     "Die 'Beenden' Schaltfl\xE4" "che beended das Programm ohne den Effekt zu speichern.", "De knop 'Afsluiten' sluit af zonder het effect op te slaan."}, // 8
    {"The 'Open...' button displays a file dialog for opening one or more image files.",
     "Die '\xD6" "ffnen...' Schaltfl\xE4" "che zeigt einen Dateidialog zum \xD6" "ffnen von einem oder mehreren Bilddateien an.", "De knop 'Openen...' toont een bestandsvenster om een of meer afbeeldingen te openen."}, // 9
    {"This is the Images tab sheet.",
     "Dies ist die Bilder-Registerkarte.", "Dit is het tabblad Foto's."}, // 10
    {"This is a list of opened images. Click on it to display another image. ",
     "Dies ist eine Liste der ge\xF6" "ffneten Bilder. Klicken Sie darauf, um ein anderes Bild anzuzeigen. ", "Dit is de lijst van geopende foto's. Klik erop om een andere foto te tonen. "}, // 11
    {"The activated 'Individual Settings' check box lets you use different effect settings for each image. ",
     "Bei aktiviertem 'Individ. Einstellungen' K\xE4stchen k\xF6nnen Sie unterschiedliche Effekteinstellungen f\xFCr jedes Bild verwenden. ", "Met het aangevinkte vakje 'Individuele instellingen' kunt u voor elke foto andere effectinstellingen gebruiken. "}, // 12
    {"Otherwise the same settings are applied to all images.",
     "Anderenfalls werden sie selben Einstellungen auf jedes Bild angewendet.", "Anders worden dezelfde instellingen op alle foto's toegepast."}, // 13
    {"To reset the settings of all images deactivate and activate this check box again.",
     "Um die Einstellungen aller Bilder auf die aktuellen Einstellungen zur\xFC" "ckgesetzt deaktivieren und aktivieren Sie wieder dieses K\xE4stchen.", "Zet dit vakje uit en weer aan om de instellingen van alle foto's terug te zetten."}, // 14
    {"The 'Batch...' button lets you process and save all opened images at once.",
     "Mit der 'Stapel...' Schaltfl\xE4" "che k\xF6nnen Sie all ge\xF6" "ffneten Bilder auf einmal bearbeiten und abspeichern.", "Met de knop 'Batch...' kunt u alle geopende foto's in \xE9\xE9n keer verwerken en opslaan."}, // 15
    {"The 'Close' button closes the selected image and removes it from the image list.",
     "Die 'Schlie\xDF" "en' Schaltfl\xE4" "che schlie\xDFt das ausgew\xE4hlt Bild und entfernet es aus der Bilderliste.", "De knop 'Sluiten' sluit de gekozen foto en haalt die uit de lijst."}, // 16
    {"This arrow-down button displays various options for opening, closing and saving image files.",
     "Das Pfeil-Men\xFC bieten verschidene Optionen, um Bilddateien zu \xF6" "ffnen, schlie\xDF" "en und zu speichern.", "Deze pijlknop biedt verschillende opties om afbeeldingen te openen, te sluiten en op te slaan."}, // 17
};

// Stands in for a row outside either table, in the same English words for every language. Callers
// thus get a printable string and need no null check.
static const char kNotAvailable[] = "Not Available";
// Starts at zero, which reads as English until SetHostLanguage is called. It counts only in builds
// without a language combo; with a combo, neither IsGermanInterface nor LanguageColumn lets it
// decide anything.
static int gHostLanguage;

// Stores the number without checking it, since the lookups single out just 1 and 2: a 0, a 3 or a
// -1 all end in the English column. The value stays for later lookups too, so a language passed
// along with one tooltip also decides the texts fetched after it. Nothing is redrawn here;
// captions follow when they are set again, as SetHostControlTextsLR does.
void SetHostLanguage(int language)
{
    gHostLanguage = language;
}

// Gives a plain yes or no, so a 0 can mean English or Dutch. Code that must tell those two apart
// goes through LanguageColumn.
int IsGermanInterface()
{
    // A negative HCN_LANGUAGE_COMBO means that the build has no such control. Where there is one,
    // its current value is read at every call and the stored language is ignored, so the user's
    // choice counts from the next text on.
    if (HCN_LANGUAGE_COMBO >= 0)
        return GetControlValue(HCN_LANGUAGE_COMBO) == 1;
    // Without a combo the stored number decides: 1 gives 1, while 2 gives 0 here and is picked up
    // afterwards by LanguageColumn.
    return gHostLanguage == 1;
}

// The column of the interface language: German, Dutch (a 256-slot product's language 2), else
// English.
static int LanguageColumn()
{
    // German is settled first because this one test covers both sources of the language, the combo
    // and the stored number.
    if (IsGermanInterface())
        return 1;
    // Groups as (no combo and language 2) ? 2 : 0. The combo test keeps a stored 2 from switching
    // a combo build to Dutch: with a combo on a row other than 1 the result is 0, whatever
    // gHostLanguage holds.
    return HCN_LANGUAGE_COMBO < 0 && gHostLanguage == 2 ? 2 : 0;
}

// The returned pointer refers to a constant literal, so it stays valid for the whole run and must
// be neither freed nor written to. Row 7, for example, gives "Images" from column 0, "Bilder" from
// column 1 and "Foto's" from column 2. Row 57 comes back with its %s still in place, for the
// caller to fill in with a path.
const char *GetHostText(int n)
{
    // The number is signed, so both ends need the test: 0 to 87 are rows, while -1 and 88 give the
    // fallback text instead of a read outside the table.
    if (n < 0 || n >= HOST_TEXT_COUNT)
        return kNotAvailable;
    return kHostTexts[n][LanguageColumn()];
}

// Numbers here are separate from those of GetHostText: 10 is the help for the Images sheet in this
// table and the caption "Output" in the other. Rows with %d or %s are returned unformatted.
const char *GetHostMessage(int n)
{
    // Valid rows are 0 to 17, and the check comes before the language is looked up.
    if (n < 0 || n >= HOST_MESSAGE_COUNT)
        return kNotAvailable;
    return kHostMessages[n][LanguageColumn()];
}

// Chooses between two literals by IsGermanInterface alone, so any language other than German gets
// the English sentence. Picking the sentence allocates nothing, which matters at the moment memory
// has run out.
void ShowOutOfMemory()
{
    // The sentence travels as the argument of "%s", so a percent sign in a translation would be
    // shown as it is and not taken for a conversion.
    ShowErrorBox("%s", IsGermanInterface() ? "Nicht gen\xFCgend Speicher, um das Bild zu bearbeiten."
                                           : "Not enough memory to process the image.");
}
