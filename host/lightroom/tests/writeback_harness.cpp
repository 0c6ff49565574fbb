/*
 * Drives a real filter program from start to exit and collects what it leaves behind. RunWriteBack
 * writes the images into a numbered folder, takes the session mutex through DataFolderHold, fills
 * the registry key, starts the program, polls its preview and presses OK or Cancel. The hold is
 * taken before the shared registry key and data folder are touched, and both outlive the program.
 * JpegFile and TiffFile build input bytes together with the pixels they read as, which Inverted
 * and CountDifferences turn into a check. A run that goes wrong reports its first cause in
 * Result::error.
 */
#include "writeback_harness.h"
#include "host/colour_management.h"
#include "host/host_settings.h"
#include "host/image_library.h"
#include "image_fixtures.h"

#include <shlobj.h>
#include <stdio.h>
#include <tiffio.h>
#include <windows.h>

using namespace testdriver;

namespace writeback {

const char *const kStandardXmp =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
    "<rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Rating=\"4\"/></rdf:RDF></x:xmpmeta>";

namespace {

const char kMutexName[] = "QuorvaneWriteBackHarness";
// A limit, not a wait: the products with the most controls (several hundred windows) take
// seconds to open under Wine and far longer on a machine busy with other tests.
const int kFirstPreviewMs = 120000;

// Writes a file through a scratch path of the test process and returns its bytes.
template <typename Write>
std::vector<uint8_t> BytesWrittenBy(const std::string &name, Write write)
{
    std::string path = hostfix::Folder() + "harness-" + name;
    // Cleared beforehand too, so a write that produces nothing cannot hand back the bytes of an
    // earlier call with the same name.
    DeleteFileA(path.c_str());
    write(path);
    std::vector<uint8_t> bytes = hostfix::ReadBytes(path);
    DeleteFileA(path.c_str());
    return bytes;
}

bool WriteFileBytes(const std::string &path, const std::vector<uint8_t> &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition, so the file is closed even after a short write; it also
    // flushes, so a disk that fills up only then still counts as a failure.
    return fclose(f) == 0 && ok;
}

std::string FreshFolder()
{
    // Numbers the runs of this process: the first call gives "writeback-1\", the second
    // "writeback-2\", so one run's files do not mix with another's.
    static int runs;
    std::string folder = hostfix::Folder() + "writeback-" + std::to_string(++runs) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// The application-data folder's "Quorvane" folder, with a trailing backslash.
std::string DataFolder()
{
    char appData[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, appData);
    return std::string(appData) + "\\Quorvane\\";
}

// Creates every folder of a file's path.
void CreateFoldersFor(const std::string &path)
{
    // The search starts at index 3 to pass over the root "C:\". For "C:\a\b\f.ini" it creates
    // "C:\a" and then "C:\a\b"; the file name has no backslash after it and is left out. A folder
    // that exists already just makes its call fail, which does no harm.
    for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
}

// The program's filter window: its dialog with the preview area (item 101) and OK.
HWND FindFilterWindow(DWORD process, int *okId)
{
    for (HWND w : FindProcessWindows("#32770", nullptr, process)) {
        if (!IsWindowVisible(w) || !GetDlgItem(w, 101))
            continue;
        for (int id : {2000 + 399, 2000 + 255})
            if (GetDlgItem(w, id)) {
                *okId = id;
                return w;
            }
    }
    return nullptr;
}

// The preview area as the screen shows it (0x00RRGGBB, row by row); the window is above
// every other while the screen is read, so that the screen shows it. Empty when it has no size.
std::vector<uint32_t> CapturePreview(HWND window)
{
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, keep);
    // The destructor takes the window out of the topmost group again on each way out, the early
    // return for a tiny area included.
    struct Restore {
        HWND window;
        UINT keep;
        ~Restore() { SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, keep); }
    } restore = {window, keep};
    RECT r;
    if (!GetWindowRect(GetDlgItem(window, 101), &r) || r.right - r.left < 4 || r.bottom - r.top < 4)
        return {};
    int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A negative height makes the bitmap top-down, so the first pixel in memory is the top left
    // one.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // GDI may batch its calls; the flush makes sure the copy has reached the bitmap before its
    // memory is read directly.
    GdiFlush();
    std::vector<uint32_t> px((const uint32_t *)bits, (const uint32_t *)bits + (size_t)w * h);
    // The fourth byte of a 32-bit pixel carries no colour and may hold anything; without the mask
    // two equal looks could compare as different.
    for (uint32_t &p : px)
        p &= 0xFFFFFF;
    // The bitmap has to leave the memory context before it can be deleted; the pixels were copied
    // into px by then.
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return px;
}

// Watches the preview area until the first preview has painted: the window has been shown
// for a while (so that the screen shows its own pixels, not what lay there before), and the
// area shows more than one colour, the same in a few looks in a row.
struct FirstPreview {
    DWORD shownAt = 0;
    std::vector<uint32_t> last;
    int sameLooks = 0;

    // Called repeatedly by the polling loop; the clock starts at the first call, which therefore
    // returns false.
    bool Painted(HWND window)
    {
        if (!shownAt)
            shownAt = GetTickCount();
        if (GetTickCount() - shownAt < 300)
            return false;
        std::vector<uint32_t> now = CapturePreview(window);
        bool varied = false;
        for (size_t i = 1; i < now.size() && !varied; i++)
            varied = now[i] != now[0];
        // The first varied look sets 0, an identical second 1 and an identical third 2, so it
        // takes three equal looks. A change, a single-colour area or an empty capture starts the
        // count again; a picture of one colour would therefore never count as painted.
        sameLooks = varied && now == last ? sameLooks + 1 : 0;
        last = now;
        return sameLooks >= 2;
    }
};

// Host settings of the run, and a clean key again afterwards.
struct HostSettingsKey {
    explicit HostSettingsKey(const std::vector<std::pair<std::string, uint32_t>> &values)
    {
        // The whole key goes first, so values left by an earlier run cannot mix with this run's;
        // RegSetKeyValueA then creates the key again as needed.
        RegDeleteTreeA(HKEY_CURRENT_USER, HOST_SETTINGS_KEY);
        for (const auto &v : values) {
            DWORD value = v.second;
            RegSetKeyValueA(HKEY_CURRENT_USER, HOST_SETTINGS_KEY, v.first.c_str(), REG_DWORD, &value, sizeof value);
        }
    }
    ~HostSettingsKey() { RegDeleteTreeA(HKEY_CURRENT_USER, HOST_SETTINGS_KEY); }
};

} // namespace

DataFolderHold::DataFolderHold(const std::string &settingsFile, const std::string &settingsText,
                               const std::vector<std::string> &remove)
    : mutex_(CreateMutexA(nullptr, FALSE, kMutexName)), remove_(remove)
{
    // Windows ties a mutex to the thread that took it, so the hold must end on the thread that
    // made it. The same thread may take it again without blocking, and if an owner died without
    // releasing it the wait still returns with ownership.
    WaitForSingleObject((HANDLE)mutex_, INFINITE);
    // Adding the settings file to the list makes the destructor delete it along with the others.
    if (!settingsFile.empty())
        remove_.push_back(settingsFile);
    for (const std::string &file : remove_)
        DeleteFileA(PathOf(file).c_str());
    if (settingsFile.empty())
        return;
    std::string path = PathOf(settingsFile);
    CreateFoldersFor(path);
    if (!WriteFileBytes(path, std::vector<uint8_t>(settingsText.begin(), settingsText.end())))
        error = "cannot write the settings file " + path;
}

DataFolderHold::~DataFolderHold()
{
    // The files go before the mutex is released, so the next holder does not meet them.
    for (const std::string &file : remove_)
        DeleteFileA(PathOf(file).c_str());
    ReleaseMutex((HANDLE)mutex_);
    CloseHandle((HANDLE)mutex_);
}

std::string DataFolderHold::PathOf(const std::string &belowQuorvane)
{
    return DataFolder() + belowQuorvane;
}

std::vector<uint8_t> AdobeRgbProfile()
{
    unsigned size = 0;
    const void *bytes = LoadProfileResource("ADOBERGB.ICC", &size);
    const uint8_t *p = (const uint8_t *)bytes;
    return p ? std::vector<uint8_t>(p, p + size) : std::vector<uint8_t>();
}

ImageFile JpegFile(const std::string &name, const Image &image, const std::vector<uint8_t> &profile)
{
    ImageFile file;
    file.name = name;
    std::vector<uint8_t> plain = BytesWrittenBy(name, [&](const std::string &path) {
        // Without the library or a destination nothing is written, and the plain bytes have no
        // picture in them.
        if (!LoadImageLibrary())
            return;
        qvfix::Bytes pixels = image.Bytes8();
        ImageFileLibrary &L = gImageLibrary;
        L.SetOutputICCProfile(profile.empty() ? nullptr : profile.data(), (unsigned)profile.size(), 0);
        Is5Dest *dest = L.OpenFileDest(path.c_str(), 0);
        if (!dest)
            return;
        Is5Resolution res = {300, 300};
        // 24 bits per pixel with rows packed at three bytes a pixel, without padding: a width of 9
        // gives 27 bytes a row.
        L.WriteJPG(dest, pixels.data(), image.w, image.h, 24, image.w * 3, 100, &res);
        L.CloseDest(dest);
    });
    qvfix::Bytes exif = qvfix::ExifBlock(false, 1, "Quorvane", "QV Test Camera", 200, 1);
    // An EXIF segment is an APP1 segment (0xE1) whose data begins with "Exif" and two zero bytes;
    // the TIFF-style block follows.
    qvfix::Bytes app1 = {'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), exif.begin(), exif.end());
    file.bytes = qvfix::InsertJpegSegments(plain, {{0xE1, app1}});
    // what the program reads: the decoded pixels of these very bytes
    std::string scratch = hostfix::Folder() + "harness-read-" + name;
    // JPEG is lossy, so the source image is not what a reader gets; tests must compare against the
    // decoded pixels instead.
    WriteFileBytes(scratch, file.bytes);
    file.pixels = hostfix::ReadWithLibrary(scratch, 24);
    DeleteFileA(scratch.c_str());
    return file;
}

ImageFile TiffFile(const std::string &name, const Image &image, const std::string &xmp,
                   const std::vector<uint8_t> &profile)
{
    ImageFile file;
    file.name = name;
    // Uncompressed samples come back unchanged, so the source image itself serves as the expected
    // pixels and tests can ask for a tolerance of 0.
    file.pixels = image;
    file.bytes = BytesWrittenBy(name, [&](const std::string &path) {
        TIFF *t = TIFFOpen(path.c_str(), "w");
        if (!t)
            return;
        int bps = image.sixteen ? 16 : 8;
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, image.w);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, image.h);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bps);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
        // All rows go into a single strip. The tags are set before the first scanline, since
        // libtiff fixes the layout once writing begins.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, image.h);
        if (!xmp.empty())
            TIFFSetField(t, TIFFTAG_XMLPACKET, (uint32_t)xmp.size(), xmp.data());
        if (!profile.empty())
            TIFFSetField(t, TIFFTAG_ICCPROFILE, (uint32_t)profile.size(), profile.data());
        qvfix::Bytes samples = image.sixteen ? image.Bytes16() : image.Bytes8();
        // At a width of 24, a row takes 72 bytes with 8 bits and 144 with 16.
        size_t rowBytes = (size_t)image.w * 3 * (bps / 8);
        for (int y = 0; y < image.h; y++)
            TIFFWriteScanline(t, samples.data() + y * rowBytes, (uint32_t)y, 0);
        TIFFClose(t);
    });
    return file;
}

std::vector<ImageFile> StandardImages(int w, int h)
{
    // The order is part of the contract: tests use the same index for these images and for
    // Result::Read, Bytes and paths. The 16-bit file carries no profile.
    std::vector<uint8_t> profile = AdobeRgbProfile();
    return {JpegFile("photo.jpg", hostfix::Smooth8(w, h), profile),
            TiffFile("scan8.tif", hostfix::Distinct8(w, h), kStandardXmp, profile),
            TiffFile("scan16.tif", hostfix::Wide16(w, h), kStandardXmp, {})};
}

std::string ProgramPath(const std::string &folder, const std::string &name)
{
    return hostfix::WindowsPath(folder) + "\\" + name;
}

Image Result::Read(size_t i, int bitsPerPixel) const
{
    // paths can be shorter than the launch's image list when the run broke off while writing them;
    // such an index gives an empty image.
    return i < paths.size() ? hostfix::ReadWithLibrary(paths[i], bitsPerPixel) : Image();
}

std::vector<uint8_t> Result::Bytes(size_t i) const
{
    return i < paths.size() ? hostfix::ReadBytes(paths[i]) : std::vector<uint8_t>();
}

Result RunWriteBack(const Launch &launch)
{
    Result result;
    result.folder = FreshFolder();
    std::string args;
    for (const ImageFile &image : launch.images) {
        std::string path = result.folder + image.name;
        if (!WriteFileBytes(path, image.bytes)) {
            result.error = "cannot write " + path;
            return result;
        }
        if (image.readOnly)
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
        result.paths.push_back(path);
        args += (args.empty() ? "\"" : " \"") + path + "\"";
    }

    // Declared before the registry key, so it is destroyed after it: the key is cleaned while the
    // mutex still keeps other runs out.
    DataFolderHold hold(launch.settingsFile, launch.settingsText);
    HostSettingsKey key(launch.hostSettings);
    if (!hold.error.empty()) {
        result.error = hold.error;
        return result;
    }

    Program program;
    if (!StartProgram(launch.program, args, &program, launch.environment)) {
        result.error = "cannot start " + launch.program;
    } else {
        // the program's own error boxes and the framework's fault box; its other dialogs
        // (the filter window, the progress window) are left alone
        MessageBoxAnswerer answerer(IDOK, {"Error", "Error Message"}, program.Id());
        int okId = 0;
        HWND window = nullptr;
        FirstPreview preview;
        // A timeout of zero only asks whether the process has ended, without waiting.
        auto ended = [&] { return WaitForSingleObject(program.info.hProcess, 0) == WAIT_OBJECT_0; };
        // The wait also stops when the program ends early, which saves the two minutes; the second
        // check of ended() keeps that case from passing as a painted preview. Sleep(40) spaces the
        // looks that FirstPreview compares.
        bool painted = WaitUntil(
            [&] {
                if (!window)
                    window = FindFilterWindow(program.Id(), &okId);
                if (window && preview.Painted(window))
                    return true;
                Sleep(40);
                return ended();
            },
            kFirstPreviewMs) && !ended();
        if (!window)
            result.error = "the filter window did not appear";
        else if (!painted)
            result.error = "the first preview did not paint";
        else
            PressButton(window, launch.pressOk ? okId : okId - 1);
        // Reached without a button press too, when no window or preview came; the check for an
        // empty error below then keeps that first cause.
        result.exitCode = WaitForExit(program, launch.timeoutMs);
        if (result.exitCode == -1 && result.error.empty())
            result.error = "the program did not end";
        // Read after the exit, so boxes shown at the very end of the run are included.
        result.boxes = answerer.Seen();
    }
    EndProgram(program);
    // Windows refuses to overwrite or delete a read-only file, so the attribute is lifted for
    // whatever cleans up later.
    for (const ImageFile &image : launch.images)
        if (image.readOnly)
            SetFileAttributesA((result.folder + image.name).c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!launch.settingsFile.empty()) {
        // Must happen while hold is alive, because its destructor deletes this file.
        const std::vector<uint8_t> settings = hostfix::ReadBytes(DataFolderHold::PathOf(launch.settingsFile));
        result.settingsAfter.assign(settings.begin(), settings.end());
    }
    return result;
}

Image Inverted(const Image &image)
{
    Image out = image;
    // Samples are held in 16 bits at either depth, so the depth flag picks the maximum: 10 becomes
    // 245 in an 8-bit image and 65525 in a 16-bit one.
    uint16_t maximum = image.sixteen ? 65535 : 255;
    for (uint16_t &v : out.px)
        v = (uint16_t)(maximum - v);
    return out;
}

size_t CountDifferences(const Image &actual, const Image &expected, int tolerance)
{
    if (actual.w != expected.w || actual.h != expected.h || actual.px.size() != expected.px.size())
        return (size_t)-1;
    size_t n = 0;
    // Counts samples, not pixels, and a difference equal to the tolerance passes: with 4, the pair
    // 100 and 104 is accepted and 100 and 105 is counted.
    for (size_t i = 0; i < actual.px.size(); i++)
        if (abs((int)actual.px[i] - (int)expected.px[i]) > tolerance)
            n++;
    return n;
}

} // namespace writeback
