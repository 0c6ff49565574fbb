#include "host/host_texts.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "host/host_numbers.h"

// Texts in Windows code page 1252: English in column 0, German in column 1.
static const char *const kHostTexts[HOST_TEXT_COUNT][2] = {
    {"_processed", "_bearbeitet"}, // 0
    {"Open...", "\xD6" "ffnen..."}, // 1
    {"Save As...", "Speichern"}, // 2
    {"Exit", "Beenden"}, // 3
    {"Individual Settings", "Individ. Einstellungen"}, // 4
    {"Close", "Schlie\xDF" "en"}, // 5
    {"Batch...", "Stapel..."}, // 6
    {"Images", "Bilder"}, // 7
    {"Options", "Optionen"}, // 8
    {"Preview", "Vorschau"}, // 9
    {"Output", "Ausgabe"}, // 10
    {"Full Size (Slower)", "Volle Gr\xF6\xDF" "e (Langsamer)"}, // 11
    {"Quarter Size (Fast)", "Viertel Gr\xF6\xDF" "e (Schnell)"}, // 12
    {"Embedded JPEG (Faster)", "Internes JPEG (Schneller)"}, // 13
    {"High Quality (Slow)", "Hohe Qualit\xE4t (Langsam)"}, // 14
    {"Style", "Stil"}, // 15
    {"Vivid", "Lebhaft"}, // 16
    {"Normal", "Normal"}, // 17
    {"Neutral Look", "Neutraler Look"}, // 18
    {"White Balance", "Wei\xDF" "bgleich"}, // 19
    {"Camera Setting", "Kameraeinstellung"}, // 20
    {"Automatic", "Automatisch"}, // 21
    {"None", "Nein"}, // 22
    {"4-Color-Sensor", "4-Farb-Sensor"}, // 23
    {"Don't Display", "Nicht Anzeigen"}, // 24
    {"Save Options", "Speichern Optionen"}, // 25
    {"Batch", "Stapelverarbeitung"}, // 26
    {"Format:", "Format:"}, // 27
    {"JPG - Jpeg Format", "JPG - Jpeg Format"}, // 28
    {"TIF - Tiff Format", "TIF - Tiff Format"}, // 29
    {"PNG - PNG Format", "PNG - PNG Format"}, // 30
    {"PSD - Photoshop Format", "PSD - Photoshop Format"}, // 31
    {"Quality:", "Qualit\xE4t:"}, // 32
    {"Compression:", "Kompression:"}, // 33
    {"None", "Nein"}, // 34
    {"Reduce to 8-bit/channel", "Auf 8-bit/Kanal reduzieren"}, // 35
    {"Output", "Ausgabe"}, // 36
    {"Folder:", "Ordner:"}, // 37
    {"Choose", "W\xE4hlen"}, // 38
    {"Suffix:", "Suffix:"}, // 39
    {"RAW Options", "Raw Optionen"}, // 40
    {"OK", "OK"}, // 41
    {"Start", "Start"}, // 42
    {"Cancel", "Abbruch"}, // 43
    {"All Image Files", "Alle Bilddateien"}, // 44
    {"BMP Files", "BMP Dateien"}, // 45
    {"Camera RAW Files", "Camera RAW Dateien"}, // 46
    {"JPG Files", "JPG Dateien"}, // 47
    {"Meta Files", "Meta Dateien"}, // 48
    {"PCD Files", "PCD Dateien"}, // 49
    {"PCX Files", "PCX Dateien"}, // 50
    {"PNG Files", "PNG Dateien"}, // 51
    {"PSD Files", "PSD Dateien"}, // 52
    {"TGA Files", "TGA Dateien"}, // 53
    {"TIF Files", "TIF Dateien"}, // 54
    {"Open", "\xD6" "ffnen"}, // 55
    {"Save As", "Speichern Als"}, // 56
    {"Unable to open the file\n%s", "Die folgende Datei kann nicht ge\xF6" "ffnet werden:\n%s"}, // 57
    {"Open...", "\xD6" "ffnen..."}, // 58
    {"Close", "Schlie\xDF" "en"}, // 59
    {"Close All", "Alle Schlie\xDF" "en"}, // 60
    {"Save As...", "Speichern Als..."}, // 61
    {"Batch...", "Stapelverarbeitung..."}, // 62
    {"Images", "Bilder"}, // 63
    {"Options...", "Optionen..."}, // 64
    {"About", "\xDC" "ber"}, // 65
    {"Exit", "Beenden"}, // 66
    {"Sorry, but no image is open.", "Sorry, aber kein Bild ist ge\xF6" "ffnet."}, // 67
    {"Use Source Folder(s)", "Quellordner verwenden"}, // 68
    {"Deactivate Effect", "Effekt deaktivieren"}, // 69
    {"Size", "Gr\xF6\xDF" "e"}, // 70
    {"Format", "Format"}, // 71
    {"Color Space", "Farbraum"}, // 72
    {"Color", "Farbe"}, // 73
    {"Deactivate Color Management", "Farbmanagement Deaktivieren"}, // 74
    {"Use Monitor Profile", "Monitorprofil Verwenden"}, // 75
    {"Conversion", "Umwandlung"}, // 76
    {"Intent", "Priorit\xE4t"}, // 77
    {"Perceptual", "Perzeptiv"}, // 78
    {"Satuation", "S\xE4ttigung"}, // 79
    {"Relative Colorimetric", "Relativ Farbmetrisch"}, // 80
    {"Absolute Colorimetric", "Absolut Farbmetrisch"}, // 81
    {"Black Point Compensation", "Tiefenkompensierung"}, // 82
    {"Defaults...", "Vorgaben..."}, // 83
    {"Confirm", "Best\xE4tigung"}, // 84
    {"Do you want to restore the default values?", "M\xF6" "chten Sie die Ausgangswerte wiederherstellen?"}, // 85
    {"Progress", "Fortschritt"}, // 86
    {"Recent Files", "Letzte Dateien"}, // 87
};

static const char *const kHostMessages[HOST_MESSAGE_COUNT][2] = {
    {"Sorry, a framework error occured.",
     "Sorry, aber eine Framework-Fehler ist aufgetreten."}, // 0
    {"Choose a folder or create a new one",
     "Wahlen Sie einen Ordner oder erstellen Sie einen neuen Ordner:"}, // 1
    {"The chosen suffix contains illegal characters.",
     "Das gew\xE4hlte Suffix enth\xE4lt illegale Zeichen."}, // 2
    {"The chosen output folder does not exist or is not accessible.",
     "Der gew\xE4hlt Ausgabeordner existiert nicht oder ist nicht zug\xE4nglich."}, // 3
    {"It was not possible to process %d image(s).",
     "Es war nicht m\xF6glich, %d Bild(er) zu verarbeiten."}, // 4
    {"It was not possible to save the image.",
     "Es war nicht m\xF6glich, das Bild zu speichern."}, // 5
    {"Unable to open the file\n%s",
     "Die folgende Datei kann nicht ge\xF6" "ffnet werden:\n%s"}, // 6
    {"The 'Save As...' button displays a file dialog for saving the processed image.",
     "Die 'Speichern' Schaltfl\xE4" "che zeigt einen Dateidialog zum Speichern des bearbeitetes Bild an."}, // 7
    {"The 'Exit' button exits without saving the effect.",
     "Die 'Beenden' Schaltfl\xE4" "che beended das Programm ohne den Effekt zu speichern."}, // 8
    {"The 'Open...' button displays a file dialog for opening one or more image files.",
     "Die '\xD6" "ffnen...' Schaltfl\xE4" "che zeigt einen Dateidialog zum \xD6" "ffnen von einem oder mehreren Bilddateien an."}, // 9
    {"This is the Images tab sheet.",
     "Dies ist die Bilder-Registerkarte."}, // 10
    {"This is a list of opened images. Click on it to display another image. ",
     "Dies ist eine Liste der ge\xF6" "ffneten Bilder. Klicken Sie darauf, um ein anderes Bild anzuzeigen. "}, // 11
    {"The activated 'Individual Settings' check box lets you use different effect settings for each image. ",
     "Bei aktiviertem 'Individ. Einstellungen' K\xE4stchen k\xF6nnen Sie unterschiedliche Effekteinstellungen f\xFCr jedes Bild verwenden. "}, // 12
    {"Otherwise the same settings are applied to all images.",
     "Anderenfalls werden sie selben Einstellungen auf jedes Bild angewendet."}, // 13
    {"To reset the settings of all images deactivate and activate this check box again.",
     "Um die Einstellungen aller Bilder auf die aktuellen Einstellungen zur\xFC" "ckgesetzt deaktivieren und aktivieren Sie wieder dieses K\xE4stchen."}, // 14
    {"The 'Batch...' button lets you process and save all opened images at once.",
     "Mit der 'Stapel...' Schaltfl\xE4" "che k\xF6nnen Sie all ge\xF6" "ffneten Bilder auf einmal bearbeiten und abspeichern."}, // 15
    {"The 'Close' button closes the selected image and removes it from the image list.",
     "Die 'Schlie\xDF" "en' Schaltfl\xE4" "che schlie\xDFt das ausgew\xE4hlt Bild und entfernet es aus der Bilderliste."}, // 16
    {"This arrow-down button displays various options for opening, closing and saving image files.",
     "Das Pfeil-Men\xFC bieten verschidene Optionen, um Bilddateien zu \xF6" "ffnen, schlie\xDF" "en und zu speichern."}, // 17
};

static const char kNotAvailable[] = "Not Available";
static int gHostLanguage;

void SetHostLanguage(int language)
{
    gHostLanguage = language;
}

int IsGermanInterface()
{
    if (HCN_LANGUAGE_COMBO >= 0)
        return GetControlValue(HCN_LANGUAGE_COMBO) == 1;
    return gHostLanguage == 1;
}

const char *GetHostText(int n)
{
    if (n < 0 || n >= HOST_TEXT_COUNT)
        return kNotAvailable;
    return kHostTexts[n][IsGermanInterface() ? 1 : 0];
}

const char *GetHostMessage(int n)
{
    if (n < 0 || n >= HOST_MESSAGE_COUNT)
        return kNotAvailable;
    return kHostMessages[n][IsGermanInterface() ? 1 : 0];
}

void ShowOutOfMemory()
{
    ShowErrorBox("%s", IsGermanInterface() ? "Nicht gen\xFCgend Speicher, um das Bild zu bearbeiten."
                                           : "Not enough memory to process the image.");
}
