// Native (Linux) check of the image-file core, built with AddressSanitizer and
// UndefinedBehaviorSanitizer: round trips of every writer, the hand-built fixtures,
// and a reader pass over the test images of the outside libraries' source packages
// and over truncated and damaged copies of every file. A file must either read or
// fail with a reason; a crash, a sanitizer report or a hang (a watchdog per file)
// fails the run.
//
//   imagefile_native_check <corpus folder> <scratch folder>
#include "core/qvi.h"
#include "core/qvi_internal.h"
#include "tests/fixtures.h"

#include <chrono>
#include <filesystem>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include <csetjmp>
#include <jpeglib.h>
#include <tiffio.h>
#include <zlib.h>

using namespace qvi;
using qvfix::Bytes;

// Counts failed checks. A failure doesn't stop the run; it only turns the exit status of main into
// 1, so code after a CHECK still has to cope with the condition being false.
static int gFailures = 0;
// Names the item under test. Set it before each step, because CHECK and OnAlarm have no other way
// to say which file or damaged copy was being read.
static std::string gCurrent;

// The do/while wrapper makes the macro one statement, so it can stand after an if without braces.
// The message arguments are evaluated only on failure, and the text in brackets is whatever reason
// the library reported last.
#define CHECK(cond, ...)                                                                   \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            gFailures++;                                                                   \
            fprintf(stderr, "FAIL %s:%d %s: ", __FILE__, __LINE__, gCurrent.c_str());       \
            fprintf(stderr, __VA_ARGS__);                                                  \
            fprintf(stderr, " (%s)\n", LastError());                                       \
        }                                                                                  \
    } while (0)

// Runs as a signal handler in the middle of a stuck reader, so it keeps to write and _exit, which
// are allowed there, and avoids stdio. Status 3 tells a hang from failed checks (1) and wrong
// usage (2).
static void OnAlarm(int)
{
    const char msg[] = "HANG: a reader took too long on ";
    (void)!write(2, msg, sizeof msg - 1);
    (void)!write(2, gCurrent.data(), gCurrent.size());
    (void)!write(2, "\n", 1);
    _exit(3);
}

// ---------------------------------------------------------------- reader pass
struct Tally {
    // files counts byte sets, so an original and each cut or damaged copy count separately. reads
    // and fails count the outcomes seen by CheckBlock: one byte set gives 15 of them, seven
    // readers at two depths and one Photo CD read.
    long files = 0, reads = 0, fails = 0;
} gTally;

// Judges one reader's result and takes over the pixels: p is freed here and must not be used
// afterwards. Being refused is as good as being read, provided the library gave a reason.
static void CheckBlock(uint8_t *p, int w, int h, const char *what)
{
    if (p) {
        // The product is formed in 64 bits, since a wrong size such as 65536 x 65536 would
        // overflow an int before it could be compared with the limit.
        CHECK(w > 0 && h > 0 && (uint64_t)w * h <= kMaxPixels, "%s returned %d x %d", what, w, h);
        gTally.reads++;
        FreePixels(p);
    } else {
        CHECK(LastError()[0] != 0, "%s failed without a reason", what);
        gTally.fails++;
    }
}

// Every reader and metadata function over the bytes (whatever their kind).
static void AllReadersTimed(const Bytes &data);
// Adds timing around AllReadersTimed when QV_TRACE is set in the environment. Only byte sets that
// took more than 50 ms are printed, which shows the slow inputs long before the watchdog would
// fire.
static void AllReaders(const Bytes &data)
{
    if (!getenv("QV_TRACE"))
        return AllReadersTimed(data);
    auto t0 = std::chrono::steady_clock::now();
    AllReadersTimed(data);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (ms > 50)
        fprintf(stderr, "%8.1f ms %s\n", ms, gCurrent.c_str());
}

// Gives the same bytes to every reader, also to those of other kinds: a PNG handed to the BMP
// reader must be refused with a reason. All share one source, so each step seeks back to the start
// before it reads.
static void AllReadersTimed(const Bytes &data)
{
    // data() of an empty vector may be null. The address of this byte gives the source a real
    // pointer together with the size 0.
    static const uint8_t empty = 0;
    const uint8_t *p = data.empty() ? &empty : data.data();
    Source *s = OpenMemorySource(p, data.size());
    gTally.files++;
    GuessFileType(*s);
    ImageInfo info;
    // The answers of these functions are not judged, because damaged bytes may rightly give either
    // result. They are called so that the sanitizers watch them.
    bool (*dims[])(Source &, ImageInfo &) = {GetBMPDims, GetJPGDims, GetPNGDims, GetTIFFDims, GetPSDDims};
    for (auto d : dims) {
        s->Seek(0);
        d(*s, info);
    }
    uint8_t *(*readers[])(Source &, int *, int *, int) = {ReadBMP, ReadJPG, ReadPNG, ReadPCX,
                                                          ReadTIFF, ReadPSD, ReadTGA};
    const char *names[] = {"BMP", "JPEG", "PNG", "PCX", "TIFF", "PSD", "TGA"};
    // The index r picks both the reader and its name, so the two arrays must keep the same order
    // and the bound must follow their length.
    for (int r = 0; r < 7; r++)
        for (int bits : {24, 48}) {
            s->Seek(0);
            int w = 0, h = 0;
            // Clears the last reason. Otherwise a reader that fails silently would pass in
            // CheckBlock on the text left by the one before it.
            SetError("%s", "");
            uint8_t *px = readers[r](*s, &w, &h, bits);
            CheckBlock(px, w, h, names[r]);
        }
    s->Seek(0);
    int w = 0, h = 0;
    SetError("%s", "");
    // Kept out of the table because ReadPCD takes one more argument than the other readers.
    uint8_t *pcd = ReadPCD(*s, &w, &h, 24, 5);
    CheckBlock(pcd, w, h, "PCD");
    Bytes b;
    s->Seek(0);
    GetICCProfile(*s, b);
    for (uint32_t tag : {700u, 34377u, 34675u, 273u}) {
        s->Seek(0);
        GetTIFFBinaryTag(*s, tag, b);
    }
    s->Seek(0);
    ExifData exif;
    // No EXIF value type is smaller than one byte, so an entry with count values must hold at
    // least count bytes whatever its type. Code that walks the values by count relies on this.
    if (ReadExif(*s, exif))
        for (const ExifEntry &e : exif.entries)
            CHECK(e.value.size() >= e.count, "EXIF tag %u holds %zu bytes for %u values", e.tag, e.value.size(), e.count);
    s->Seek(0);
    // The two calls after this one take no source: they work on what the library keeps between
    // calls. So the markers are read first, then copied to the output side, and cleared at the end
    // so that they don't reach a file written later.
    ReadJPGMarkers(*s);
    CopyJPGInputToOutput();
    ClearOutputMetadata();
    delete s;
}

// Runs all readers over the data, over its truncated copies and over the given number of damaged
// copies. The 60 seconds cover all of these together, not each copy, so a higher mutation count
// also uses up more of the watchdog's time.
static void Exercise(const std::string &name, const Bytes &data, int mutations)
{
    gCurrent = name;
    alarm(60);
    AllReaders(data);
    int k = 0;
    for (const Bytes &t : qvfix::Truncations(data)) {
        gCurrent = name + " cut at " + std::to_string(t.size()) + " (" + std::to_string(k++) + ")";
        AllReaders(t);
    }
    for (int m = 0; m < mutations; m++) {
        gCurrent = name + " damaged " + std::to_string(m);
        // The seed depends only on m, so a reported failure can be made again: "damaged 7" is seed
        // 1007 with 2 as the last argument, which runs through 1 to 6 in turn.
        AllReaders(qvfix::Mutate(data, 1000 + m, 1 + m % 6));
    }
    // Cancels the watchdog, so that work between two files is not counted against the next one.
    alarm(0);
}

// ---------------------------------------------------------------- round trips
static std::string gScratch;

// Writes the image to the scratch folder through a file destination and returns the file's bytes.
// The destination is closed before the file is read back, so that nothing is still waiting to be
// written. The file stays on disk, since ParallelWriters opens it again by its path. When it can't
// be opened, the result is empty.
static Bytes WriteWith(bool (*write)(Dest &, const qvfix::Image &), const qvfix::Image &im, const char *name)
{
    std::string path = gScratch + "/" + name;
    Dest *d = OpenFileDest(path.c_str());
    CHECK(d != nullptr, "cannot open %s", path.c_str());
    if (!d)
        return {};
    bool ok = write(*d, im);
    CloseDest(d);
    CHECK(ok, "writing %s", name);
    return qvfix::ReadFileBytes(path);
}

// Compares every sample after bringing the expected value to the depth of the output. It reports
// the largest difference once instead of one line per sample. The pixels in got remain the
// caller's to free.
static void Compare(const qvfix::Image &want, const uint8_t *got, int w, int h, bool sixteen, int tolerance,
                    const char *what)
{
    CHECK(got && w == want.w && h == want.h, "%s: %d x %d instead of %d x %d", what, w, h, want.w, want.h);
    // CHECK only counts the failure. Without this return the loop, which runs over the samples of
    // want, would read a null block or past the end of a smaller one.
    if (!got || w != want.w || h != want.h)
        return;
    int worst = 0;
    for (size_t i = 0; i < want.px.size(); i++) {
        int g = sixteen ? ((const uint16_t *)got)[i] : got[i];
        int e = want.px[i];
        // From 16 to 8 bits, rounded to the nearest step of 257: 128 becomes 0, 129 becomes 1 and
        // 65535 becomes 255.
        if (want.sixteen && !sixteen)
            e = (e + 128) / 257;
        // From 8 to 16 bits, so that the ends of the range meet: 255 becomes 65535.
        if (!want.sixteen && sixteen)
            e *= 257;
        // Keeps the worst distance in either direction, since a sample may be too high or too low.
        worst = std::max(worst, std::abs(g - e));
    }
    CHECK(worst <= tolerance, "%s: a value is off by %d", what, worst);
}

static void RoundTrips()
{
    // Thirteen pixels make rows of 39 or 78 bytes, neither a multiple of 4, so a writer or reader
    // that pads or skips bytes at the end of a row would shift the samples and be noticed.
    qvfix::Image p8 = qvfix::Pattern8(13, 7, 5), p16 = qvfix::Pattern16(13, 7, 6);
    Bytes icc = qvfix::FakeProfile(600, 9);
    struct Case {
        const char *name;
        bool sixteen;
        int kind;
        bool (*write)(Dest &, const qvfix::Image &);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    // The row stride is passed in bytes: 39 for 13 pixels at 8 bits, 78 at 16 bits.
    static const Case cases[] = {
        {"rt8.png", false, KIND_PNG, [](Dest &d, const qvfix::Image &im) { auto b = im.Bytes8(); return WritePNG(d, b.data(), im.w, im.h, im.w * 3, 8, 2, nullptr); }},
        {"rt16.png", true, KIND_PNG, [](Dest &d, const qvfix::Image &im) { auto b = im.Bytes16(); return WritePNG(d, b.data(), im.w, im.h, im.w * 6, 16, 2, nullptr); }},
        {"rt8.tif", false, KIND_TIFF, [](Dest &d, const qvfix::Image &im) { auto b = im.Bytes8(); return WriteTIFF(d, b.data(), im.w, im.h, 24, im.w * 3, 1, nullptr); }},
        {"rt8-lzw.tif", false, KIND_TIFF, [](Dest &d, const qvfix::Image &im) { auto b = im.Bytes8(); return WriteTIFF(d, b.data(), im.w, im.h, 24, im.w * 3, 5, nullptr); }},
        {"rt16-zip.tif", true, KIND_TIFF, [](Dest &d, const qvfix::Image &im) { auto b = im.Bytes16(); return WriteTIFF(d, b.data(), im.w, im.h, 48, im.w * 6, 8, nullptr); }},
        {"rt16-lzw.tif", true, KIND_TIFF, [](Dest &d, const qvfix::Image &im) { auto b = im.Bytes16(); return WriteTIFF(d, b.data(), im.w, im.h, 48, im.w * 6, 5, nullptr); }},
        {"rt8.psd", false, KIND_PSD, [](Dest &d, const qvfix::Image &im) { auto b = im.Bytes8(); return WritePSD(d, b.data(), im.w, im.h, 24, im.w * 3); }},
        {"rt16.psd", true, KIND_PSD, [](Dest &d, const qvfix::Image &im) { auto b = im.Bytes16(); return WritePSD(d, b.data(), im.w, im.h, 48, im.w * 6); }},
        {"rt.jpg", false, KIND_JPEG, [](Dest &d, const qvfix::Image &im) { auto b = im.Bytes8(); return WriteJPG(d, b.data(), im.w, im.h, 24, im.w * 3, 95, nullptr); }},
    };
    for (const Case &c : cases) {
        gCurrent = c.name;
        // JPEG loses detail, so it gets a smooth gradient and a tolerance of 12 below; the other
        // formats must return the pattern exactly. The reference keeps the chosen image alive
        // until the end of the pass.
        const qvfix::Image &im = c.kind == KIND_JPEG ? qvfix::Gradient8(40, 24) : c.sixteen ? p16 : p8;
        // Set anew for each case, because the Exercise at the end of the pass before ends in
        // ClearOutputMetadata. The profile set here is expected back from the file further down.
        SetOutputICCProfile(icc.data(), icc.size());
        Bytes file = WriteWith(c.write, im, c.name);
        Source *s = OpenMemorySource(file.data(), file.size());
        CHECK(GuessFileType(*s) == c.kind, "guess");
        int w = 0, h = 0;
        uint8_t *(*read)(Source &, int *, int *, int) = c.kind == KIND_PNG ? ReadPNG : c.kind == KIND_TIFF ? ReadTIFF
                                                       : c.kind == KIND_PSD ? ReadPSD : ReadJPG;
        // No Seek stands between the guess and this read, so the step also depends on
        // GuessFileType leaving the source in a state from which a reader can start.
        uint8_t *px = read(*s, &w, &h, c.sixteen ? 48 : 24);
        Compare(im, px, w, h, c.sixteen, c.kind == KIND_JPEG ? 12 : 0, c.name);
        FreePixels(px);
        s->Seek(0);
        Bytes back;
        CHECK(GetICCProfile(*s, back) && back == icc, "ICC profile not kept byte for byte");
        delete s;
        // The file just written serves as one more input for the reader pass, so cut and damaged
        // copies of the library's own output are tried too.
        Exercise(std::string("written ") + c.name, file, 40);
    }
}

// ------------------------------------------------- writers on several processors
// A picture large enough for many TIFF strips and PNG pieces, written by the library and,
// for TIFF, also the plain way (libtiff coding row by row): libtiff's own tools find the
// two the same, the strips of one coder are the same bytes, and a PNG's image data is one
// zlib stream whose check value holds.

// The same file the plain way: every tag the library writes, the rows through libtiff.
static bool WritePlainTiff(const std::string &path, const qvfix::Image &im, int compression, uint32_t rowsPerStrip)
{
    TIFF *tif = TIFFOpen(path.c_str(), "w");
    if (!tif)
        return false;
    // tiffcmp compares tags as well as pixels, so this list has to follow what WriteTIFF puts into
    // a file. A tag added or changed on one side only makes the comparison fail although the
    // picture is right.
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, (uint32_t)im.w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, (uint32_t)im.h);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, im.sixteen ? 16 : 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    // In libtiff the predictor tag belongs to the LZW and deflate coders and is unknown to the
    // others. It can be set only after the compression, because that call brings in the coder that
    // defines it.
    if (compression == COMPRESSION_LZW || compression == COMPRESSION_ADOBE_DEFLATE)
        TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    // Taken from the library's file rather than chosen here, so that both files are cut into
    // strips at the same rows and can be compared strip by strip.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 72.0f);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 72.0f);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    Bytes rows = im.sixteen ? im.Bytes16() : im.Bytes8();
    // The bytes of one row: at the width of 1501 pixels used below, 4503 at 8 bits and 9006 at 16
    // bits.
    const size_t n = rows.size() / im.h;
    bool ok = true;
    for (int y = 0; y < im.h && ok; y++) {
        Bytes row(rows.begin() + (long)(y * n), rows.begin() + (long)((y + 1) * n)); // the predictor works in place
        ok = TIFFWriteScanline(tif, row.data(), (uint32_t)y, 0) == 1;
    }
    // Closing also writes the directory with the tags, so the file can be read by others only
    // after this call.
    TIFFClose(tif);
    return ok;
}

// Every raw strip of a file.
static std::vector<Bytes> RawStrips(const std::string &path, uint32_t *rowsPerStrip)
{
    std::vector<Bytes> out;
    TIFF *tif = TIFFOpen(path.c_str(), "r");
    if (!tif)
        return out;
    // The defaulted form also gives a value when the file lacks the tag. ParallelWriters passes
    // the result on to WritePlainTiff.
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    for (uint32_t s = 0; s < TIFFNumberOfStrips(tif); s++) {
        Bytes b((size_t)TIFFGetStrileByteCount(tif, s));
        // Raw strips are the stored bytes, not decoded. A strip that can't be read in full is kept
        // as an empty entry, so the later ones keep their index and the comparison with the other
        // file fails at the right place.
        if (TIFFReadRawStrip(tif, s, b.data(), (tmsize_t)b.size()) != (tmsize_t)b.size())
            b.clear();
        out.push_back(b);
    }
    TIFFClose(tif);
    return out;
}

// Passes the command to the shell. Callers look only at the status, which is 0 when the command
// ran and succeeded.
static int Run(const std::string &command) { return system((command + " >/dev/null 2>&1").c_str()); }

// The IDAT chunks of a PNG file joined, as one zlib stream; empty when a chunk is damaged.
static Bytes ImageData(const Bytes &png)
{
    Bytes data;
    // The first chunk follows the 8-byte signature. A chunk takes 12 bytes besides its data:
    // length, type and check value. An IHDR with 13 data bytes at offset 8 therefore puts the next
    // chunk at 33. Fewer than 12 remaining bytes end the walk.
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t n = Be32(&png[at]);
        // The whole chunk has to lie inside the file before its data is copied. Its check value is
        // stepped over, not verified.
        if (at + 12 + n > png.size())
            return {};
        if (!memcmp(&png[at + 4], "IDAT", 4))
            data.insert(data.end(), png.begin() + (long)at + 8, png.begin() + (long)(at + 8 + n));
        at += 12 + n;
    }
    return data;
}

static void ParallelWriters()
{
    // Odd sizes with enough data to be split: 1501 x 703 pixels are 3,165,609 bytes at 8 bits and
    // twice that at 16.
    const qvfix::Image p8 = qvfix::Pattern8(1501, 703, 21), p16 = qvfix::Pattern16(1501, 703, 22);
    // Missing tools count as a failure rather than a skipped test, since a run without them would
    // not have compared the TIFF files at all.
    CHECK(Run("command -v tiffcmp && command -v tiffinfo") == 0, "libtiff's tools (tiffcmp, tiffinfo) are missing");
    struct TiffCase {
        const char *name;
        int compression;
        bool sameBytes; // the library codes with libtiff's own coder
    } tiffs[] = {{"none", COMPRESSION_NONE, true}, {"lzw", COMPRESSION_LZW, true},
                 {"zip", COMPRESSION_ADOBE_DEFLATE, false}, {"packbits", COMPRESSION_PACKBITS, true}};
    for (const qvfix::Image *im : {&p8, &p16})
        for (const TiffCase &c : tiffs) {
            std::string name = std::string("strips-") + c.name + (im->sixteen ? "-16" : "-8");
            gCurrent = name;
            const int compression = c.compression;
            // WriteWith takes a plain function pointer, so the lambda below can't capture the
            // compression. A static variable can be used without a capture, and it is set before
            // each call.
            static int gCompression;
            gCompression = compression;
            Bytes file = WriteWith(
                [](Dest &d, const qvfix::Image &i) {
                    auto b = i.sixteen ? i.Bytes16() : i.Bytes8();
                    // The stride is 0 here, where RoundTrips passes the length of the same packed
                    // rows, so both ways of calling the writer are covered.
                    return WriteTIFF(d, b.data(), i.w, i.h, i.sixteen ? 48 : 24, 0, gCompression, nullptr);
                },
                *im, (name + ".tif").c_str());
            std::string ours = gScratch + "/" + name + ".tif", plain = gScratch + "/plain-" + name + ".tif";
            uint32_t rows = 0, plainRows = 0;
            // Comes before the plain file is written, because that file needs the rows per strip
            // found here.
            std::vector<Bytes> strips = RawStrips(ours, &rows);
            // With only a few strips the comparisons below would say little about strips coded
            // side by side and put together in order.
            CHECK(strips.size() > 10, "%zu strips", strips.size());
            CHECK(WritePlainTiff(plain, *im, compression, rows), "cannot write the plain file");
            // With -D tiffinfo also decodes the image data, so a strip that is stored wrongly
            // fails here even when the tags are good.
            CHECK(Run("tiffinfo -D " + ours) == 0, "tiffinfo cannot read it");
            CHECK(Run("tiffcmp " + plain + " " + ours) == 0, "tiffcmp finds it different from the plain file");
            // libtiff's own coders give the same bytes (deflate may be another library's there)
            if (c.sameBytes)
                CHECK(RawStrips(plain, &plainRows) == strips, "the strips are not libtiff's bytes");
        }
    for (const qvfix::Image *im : {&p8, &p16}) {
        gCurrent = im->sixteen ? "large16.png" : "large8.png";
        Bytes file = WriteWith(
            [](Dest &d, const qvfix::Image &i) {
                auto b = i.sixteen ? i.Bytes16() : i.Bytes8();
                return WritePNG(d, b.data(), i.w, i.h, 0, i.sixteen ? 16 : 8, 2, nullptr);
            },
            *im, gCurrent.c_str());
        Bytes data = ImageData(file);
        // PNG puts one filter byte before each row. At 8 bits that is 703 x (1 + 4503) = 3,166,312
        // bytes, at 16 bits 703 x (1 + 9006) = 6,331,921.
        const size_t expected = (size_t)im->h * (1 + (size_t)im->w * 3 * (im->sixteen ? 2 : 1));
        // The spare byte gives a stream that is too long room to show it: total_out then passes
        // the expected size.
        Bytes raw(expected + 1);
        z_stream z;
        // Null allocator fields make zlib use its own default functions, and inflateInit reads
        // them, so the structure has to be cleared first.
        memset(&z, 0, sizeof z);
        inflateInit(&z);
        z.next_in = data.data();
        z.avail_in = (uInt)data.size();
        z.next_out = raw.data();
        z.avail_out = (uInt)raw.size();
        // The whole input and enough room are given at once. Z_STREAM_END comes only when the last
        // block was reached and the Adler-32 value over all output matched, so pieces compressed
        // apart must have been joined with one correct check value.
        int r = inflate(&z, Z_FINISH);
        CHECK(r == Z_STREAM_END, "the image data is not one whole zlib stream (%d: %s)", r, z.msg ? z.msg : "");
        // No input may be left over either: bytes after the end of the stream would mean a piece
        // too many.
        CHECK(z.total_out == expected && z.avail_in == 0, "%lu bytes of image data", (unsigned long)z.total_out);
        inflateEnd(&z);
    }
}

// Files of many strips read on several processors: grey and RGB, 8 and 16 bits, both byte
// orders, compressed and not, each at both output depths; every sample as converted one row
// at a time (16 to 8 bits rounded, 8 to 16 bits times 257, grey into all three channels).
static void ParallelTiffReads()
{
    // Two sample counts, two depths, two byte orders and two compressions make 16 files, and each
    // is read at both output depths.
    const int w = 613, h = 911;
    for (int spp : {1, 3})
        for (int bits : {8, 16})
            for (const char *mode : {"wl", "wb"})
                for (int compression : {COMPRESSION_NONE, COMPRESSION_ADOBE_DEFLATE}) {
                    char name[96];
                    snprintf(name, sizeof name, "strips-read-%d-%d-%s-%d.tif", spp, bits, mode, compression);
                    gCurrent = name;
                    std::string path = gScratch + "/" + name;
                    // The second letter of the mode is libtiff's byte order: l writes a
                    // little-endian file and b a big-endian one. It does not mean binary as it
                    // does for fopen.
                    TIFF *tif = TIFFOpen(path.c_str(), mode);
                    CHECK(tif != nullptr, "cannot write");
                    if (!tif)
                        continue;
                    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, (uint32_t)w);
                    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, (uint32_t)h);
                    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
                    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spp);
                    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, spp == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
                    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
                    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
                    // 911 rows make 70 strips of 13 and a last one of a single row, the case where
                    // a reader that assumes full strips would go wrong.
                    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 13u); // the last strip is shorter
                    // Gives each sample from its position, so the check needs no stored copy of
                    // the picture. Pixel (1, 1) in channel 1 gives 41611, which is 139 after the
                    // remainder by 256. The largest sum is about a million, well within an int.
                    auto value = [&](int x, int y, int c) { return (x * 131 + y * 977 + c * 40503) % (bits == 8 ? 256 : 65536); };
                    std::vector<uint8_t> row((size_t)w * spp * (bits / 8));
                    for (int y = 0; y < h; y++) {
                        for (int x = 0; x < w; x++)
                            for (int c = 0; c < spp; c++) {
                                size_t i = (size_t)x * spp + c;
                                // 16-bit samples are stored in the machine's own order, and
                                // libtiff swaps them when the file uses the other one.
                                if (bits == 8)
                                    row[i] = (uint8_t)value(x, y, c);
                                else
                                    ((uint16_t *)row.data())[i] = (uint16_t)value(x, y, c);
                            }
                        TIFFWriteScanline(tif, row.data(), (uint32_t)y, 0);
                    }
                    TIFFClose(tif);
                    for (int out : {24, 48}) {
                        Source *src = OpenFileSource(path.c_str());
                        int gw = 0, gh = 0;
                        uint8_t *px = src ? ReadTIFF(*src, &gw, &gh, out) : nullptr;
                        // The source may be null here, and deleting null does nothing. The pixels
                        // are a block of their own and are freed further down.
                        delete src;
                        CHECK(px && gw == w && gh == h, "read at %d bits", out);
                        if (!px || gw != w || gh != h)
                            continue;
                        int wrong = 0;
                        for (int y = 0; y < h; y++)
                            for (int x = 0; x < w; x++)
                                for (int c = 0; c < 3; c++) {
                                    // The output has three channels whatever the file holds. For a
                                    // grey file all three are expected to equal its single sample,
                                    // hence channel 0.
                                    int v = value(x, y, spp == 3 ? c : 0);
                                    // Only a change of depth changes the value: 139 from an 8-bit
                                    // file is 35723 at 48 bits, while 16-bit samples go through
                                    // the library's own rounding at 24 bits.
                                    int want = out == 48 ? (bits == 8 ? v * 257 : v) : (bits == 8 ? v : To8((uint16_t)v));
                                    size_t i = ((size_t)y * w + x) * 3 + c;
                                    int got = out == 48 ? ((const uint16_t *)px)[i] : px[i];
                                    // Counted rather than checked one by one, so a misplaced strip
                                    // gives one message and not thousands.
                                    wrong += got != want;
                                }
                        CHECK(wrong == 0, "%d samples wrong at %d bits", wrong, out);
                        FreePixels(px);
                    }
                }
}

// A source over bytes that cannot be opened a second time: readers decode it on one thread.
class SingleSource : public Source {
public:
    // Forwards reading and seeking to a memory source that it owns. Nothing else of Source is
    // forwarded, so the wrapped source can't offer a reader more than this one stream.
    explicit SingleSource(const Bytes &b) : inner_(OpenMemorySource(b.data(), b.size())) {}
    ~SingleSource() override { delete inner_; }
    size_t Read(void *buf, size_t n) override { return inner_->Read(buf, n); }
    bool Seek(uint64_t pos) override { return inner_->Seek(pos); }
    uint64_t Tell() const override { return inner_->Tell(); }
    uint64_t Size() const override { return inner_->Size(); }

private:
    Source *inner_;
};

// Large sequential JPEG files (grey, and colour with every usual sampling) decoded in bands
// on several threads give every byte that one decoder gives, at both output depths.
static void BandedJpegReads()
{
    // Neither side is a multiple of 8 or 16, so the blocks at the right and bottom edges are only
    // partly filled, and the last band ends inside a block row.
    const int w = 1501, h = 2203;
    struct Sampling {
        // h0 and v0 are the sampling factors of the first component. The others stay at 1, so {3,
        // 2, 2} stores the colour at half the width and half the height.
        int components, h0, v0;
    } samplings[] = {{1, 1, 1}, {3, 1, 1}, {3, 2, 1}, {3, 2, 2}, {3, 1, 2}};
    for (const Sampling &sm : samplings) {
        char name[64];
        snprintf(name, sizeof name, "bands-%d-%dx%d.jpg", sm.components, sm.h0, sm.v0);
        gCurrent = name;
        std::string path = gScratch + "/" + name;
        FILE *f = fopen(path.c_str(), "wb");
        jpeg_compress_struct c;
        jpeg_error_mgr e;
        c.err = jpeg_std_error(&e);
        jpeg_create_compress(&c);
        jpeg_stdio_dest(&c, f);
        c.image_width = w;
        c.image_height = h;
        c.input_components = sm.components;
        c.in_color_space = sm.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, 90, TRUE);
        // Must follow jpeg_set_defaults, which sets factors of its own and would overwrite these.
        c.comp_info[0].h_samp_factor = sm.h0;
        c.comp_info[0].v_samp_factor = sm.v0;
        jpeg_start_compress(&c, TRUE);
        std::vector<uint8_t> row((size_t)w * sm.components);
        for (int y = 0; y < h; y++) {
            // The values change along the row and from row to row, so a band placed at the wrong
            // height is very unlikely to match.
            for (size_t i = 0; i < row.size(); i++)
                row[i] = (uint8_t)((i * 7 + y * 3 + (i * y) % 23) & 255);
            JSAMPROW r[1] = {row.data()};
            jpeg_write_scanlines(&c, r, 1);
        }
        // Finishing writes the rest of the stream to f, and closing f puts it on disk. Both have
        // to happen before the file is read back and opened below.
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        fclose(f);
        Bytes file = qvfix::ReadFileBytes(path);
        for (int bits : {24, 48}) {
            int bw = 0, bh = 0, sw = 0, sh = 0;
            // A file source can be opened again for the bands, while the SingleSource below forces
            // one decoder over the same bytes. The two results are compared with each other and
            // not with the rows written, because JPEG does not keep those exactly.
            Source *banded = OpenFileSource(path.c_str());
            uint8_t *a = banded ? ReadJPG(*banded, &bw, &bh, bits) : nullptr;
            delete banded;
            SingleSource single(file);
            uint8_t *b = ReadJPG(single, &sw, &sh, bits);
            CHECK(a && b && bw == w && bh == h && sw == w && sh == h, "read at %d bits", bits);
            if (a && b)
                CHECK(!memcmp(a, b, (size_t)w * h * bits / 8), "the bands differ from one decoder at %d bits", bits);
            FreePixels(a);
            FreePixels(b);
        }
    }
}

static void Fixtures()
{
    // Each fixture carries the picture it must decode to, and Compare allows no difference. After
    // that its bytes go through the reader pass with 60 damaged copies.
    for (const qvfix::Fixture &f : qvfix::AllFixtures()) {
        gCurrent = f.name;
        Source *s = OpenMemorySource(f.file.data(), f.file.size());
        CHECK(GuessFileType(*s) == f.kind, "guessed %d instead of %d", GuessFileType(*s), f.kind);
        for (int bits : {24, 48}) {
            s->Seek(0);
            int w = 0, h = 0;
            uint8_t *px = nullptr;
            // A fixture of a kind without a case here leaves px null, which Compare reports, so a
            // new kind can't go untested unnoticed.
            switch (f.kind) {
            case KIND_BMP: px = ReadBMP(*s, &w, &h, bits); break;
            case KIND_PCX: px = ReadPCX(*s, &w, &h, bits); break;
            case KIND_TGA: px = ReadTGA(*s, &w, &h, bits); break;
            case KIND_PSD: px = ReadPSD(*s, &w, &h, bits); break;
            case KIND_PCD: px = ReadPCD(*s, &w, &h, bits, 5); break;
            case KIND_TIFF: px = ReadTIFF(*s, &w, &h, bits); break;
            }
            Compare(f.expect, px, w, h, bits == 48, 0, f.name.c_str());
            FreePixels(px);
        }
        delete s;
        Exercise("fixture " + f.name, f.file, 60);
    }
}

// CMYK JPEG as Photoshop writes it (Adobe marker, inverted values): each colour is
// the product of its stored value and the stored black, over 255.
static void CmykJpeg()
{
    gCurrent = "CMYK JPEG";
    // Each quarter is 16 x 8 pixels, whole 8 x 8 blocks, so no block mixes two colours and the
    // flat values come back almost unchanged.
    const int W = 32, H = 16;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // Starting from null and 0 makes libjpeg allocate the buffer itself. It belongs to this
    // function and is released with free, after the source that reads from it is gone.
    unsigned char *mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = W;
    c.image_height = H;
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    // For CMYK input these defaults also switch on the Adobe marker that the test depends on.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 100, TRUE);
    jpeg_start_compress(&c, TRUE);
    // four flat quarters of stored (C, M, Y, K)
    const uint8_t q[4][4] = {{255, 255, 255, 255}, {255, 0, 128, 200}, {40, 255, 255, 128}, {0, 0, 0, 0}};
    std::vector<uint8_t> row(W * 4);
    while (c.next_scanline < (unsigned)H) {
        // The index is 0 and 1 for the upper left and right quarters, 2 and 3 for the lower ones.
        // next_scanline moves on with each row written.
        for (int x = 0; x < W; x++)
            memcpy(&row[x * 4], q[(x >= W / 2) + 2 * (c.next_scanline >= (unsigned)H / 2)], 4);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    Source *s = OpenMemorySource(mem, size);
    int w = 0, h = 0;
    uint8_t *px = ReadJPG(*s, &w, &h, 24);
    CHECK(px && w == W && h == H, "CMYK JPEG not read");
    if (px) {
        for (int k = 0; k < 4; k++) {
            // Takes the middle of each quarter, away from its edges: k = 3 gives pixel (24, 12).
            // The two bits of k follow the index used for writing.
            int x = (k & 1) ? W * 3 / 4 : W / 4, y = (k & 2) ? H * 3 / 4 : H / 4;
            for (int ch = 0; ch < 3; ch++) {
                // For quarter 1, stored as (255, 0, 128, 200), this gives 200, 0 and 100. The
                // check allows a difference of 3 for rounding and for the JPEG coding.
                int want = q[k][ch] * q[k][3] / 255, got = px[(y * W + x) * 3 + ch];
                CHECK(std::abs(want - got) <= 3, "quarter %d channel %d: %d instead of %d", k, ch, got, want);
            }
        }
    }
    FreePixels(px);
    delete s;
    free(mem);
}

// Hostile files: every one fails cleanly (or reads within bounds), and the EXIF walk
// copies no more than the block holds.
static void HostileFiles()
{
    struct Case {
        const char *name;
        Bytes file;
        uint8_t *(*read)(Source &, int *, int *, int);
        const char *reason; // part of the error text
    };
    Case cases[] = {
        {"RLE delta overflow", qvfix::RleDeltaOverflowBmp(8421600), ReadBMP, "damaged"},
        {"148-byte RLE BMP", qvfix::ShortRleBmp(), ReadBMP, "damaged"},
        {"1 GiB CMYK strip", qvfix::ShortCmykTiff(), ReadTIFF, "too short"},
    };
    for (Case &c : cases) {
        gCurrent = c.name;
        Source *s = OpenMemorySource(c.file.data(), c.file.size());
        int w = 0, h = 0;
        // Two cases in a row expect the word "damaged", so without clearing, the first reason
        // could stand in for a missing second one.
        SetError("%s", "");
        uint8_t *px = c.read(*s, &w, &h, 24);
        // Both parts count: no pixels, and the expected words in the reason. A refusal for some
        // other cause would otherwise hide that the intended test in the reader no longer works.
        CHECK(!px && strstr(LastError(), c.reason), "read, or failed for another reason");
        FreePixels(px);
        delete s;
    }
    // a JPEG whose frame says 12000 x 12000 over the data of 16 x 16 pixels
    {
        gCurrent = "short JPEG";
        Bytes j = WriteWith([](Dest &d, const qvfix::Image &im) { auto b = im.Bytes8(); return WriteJPG(d, b.data(), im.w, im.h, 24, im.w * 3, 90, nullptr); },
                            qvfix::Gradient8(16, 16), "short.jpg");
        // Looks for the frame marker, FF C0 to FF C2, after the two bytes that start the file. Two
        // length bytes and one precision byte follow it, so height and width are at offsets 5 and
        // 7. 2E E0 is 12000.
        for (size_t i = 2; i + 9 < j.size(); i++)
            if (j[i] == 0xFF && j[i + 1] >= 0xC0 && j[i + 1] <= 0xC2) {
                j[i + 5] = 0x2E; j[i + 6] = 0xE0; j[i + 7] = 0x2E; j[i + 8] = 0xE0;
                break;
            }
        Source *s = OpenMemorySource(j.data(), j.size());
        int w = 0, h = 0;
        uint8_t *px = ReadJPG(*s, &w, &h, 24);
        // The reader has to compare the size in the header with the amount of data and refuse,
        // rather than return a mostly empty picture.
        CHECK(!px && strstr(LastError(), "too short"), "read, or failed for another reason");
        FreePixels(px);
        delete s;
    }
    // entries over shared bytes: each kept tag is copied once, within the block's size
    struct Amp {
        // parses is the expected answer of both parsers. A block may be refused, but the limit on
        // copied bytes holds in that case too.
        int entries, directories;
        bool twoTags;
        bool parses;
    } amps[] = {{4096, 5, false, true}, {4096, 1, true, false}, {1, 1, true, true}};
    for (const Amp &a : amps) {
        gCurrent = "EXIF amplification " + std::to_string(a.entries) + (a.twoTags ? " make and model" : " make");
        Bytes block = qvfix::ExifAmplification(a.entries, 1000000, a.twoTags, a.directories);
        ExifData e;
        bool ok = ParseExifBlock(block.data(), block.size(), e);
        CHECK(ok == a.parses, "parsed %d", ok);
        // The entries point at the same bytes, so a copy made for each of 4096 entries would add
        // up to far more than the block holds. This bound catches that.
        CHECK(e.copiedBytes <= block.size(), "copied %llu bytes of a block of %zu",
              (unsigned long long)e.copiedBytes, block.size());
        CHECK(e.entries.size() <= 2, "%zu entries kept", e.entries.size());
        Source *s = OpenMemorySource(block.data(), block.size());
        // The same block read through a source instead of from memory must give the same answer
        // and keep to the same limit.
        ok = ParseTiffFileExif(*s, e);
        CHECK(ok == a.parses && e.copiedBytes <= block.size(), "as a TIFF file: parsed %d, copied %llu", ok,
              (unsigned long long)e.copiedBytes);
        delete s;
    }
}

// Every reason the library's sources give (the literals of SetError, SetErrorMessage and
// TIFF's Fail) has a German row, and every row's German has the English conversions in
// the same order, so that both format the same arguments.
static std::string Conversions(const char *format)
{
    // Collects the conversions in order, each ended by a semicolon: "%d of %5.1f%%" gives
    // "d;5.1f;%;". Two formats with equal results take the same arguments in the same order.
    std::string out;
    for (const char *p = format; *p; p++) {
        if (*p != '%')
            continue;
        p++;
        // The test for zero comes first because strchr also finds the terminating zero, and the
        // loop would run on past the end.
        while (*p && strchr("-+ #0123456789.lhz", *p))
            out += *p++;
        if (*p)
            out += *p;
        out += ';';
    }
    return out;
}

static void MessagesHaveGermanRows()
{
    gCurrent = "messages";
    // First the table itself is checked row by row; the scan below then looks for texts in the
    // sources that have no row.
    ForEachMessage([](const char *english, const char *german) {
        CHECK(Conversions(english) == Conversions(german), "\"%s\" and its German differ in their conversions", english);
    });
    int literals = 0;
    for (const char *folder : {"core", "win"})
        for (const std::filesystem::directory_entry &e :
             std::filesystem::directory_iterator(std::string(QV_IMAGEFILE_SOURCE) + "/" + folder)) {
            std::string text;
            {
                Bytes b = qvfix::ReadFileBytes(e.path().string());
                text.assign(b.begin(), b.end());
            }
            for (const char *call : {"SetError(", "SetErrorMessage(", "Fail("}) {
                for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                    if (at > 0 && (isalnum((unsigned char)text[at - 1]) || text[at - 1] == '_'))
                        continue; // another name ending in the same letters
                    // the literals up to the call's closing parenthesis
                    size_t i = at + strlen(call);
                    // Starts at 1 because i already stands behind the call's opening parenthesis;
                    // nested calls raise and lower it until the outer one closes.
                    int depth = 1;
                    // Emptied only at a separator, so string pieces that follow each other
                    // directly are joined as the compiler joins them.
                    std::string literal;
                    bool inString = false;
                    for (; i < text.size() && depth > 0; i++) {
                        char c = text[i];
                        if (inString) {
                            // An escaped quote must not end the string. \n becomes a real line
                            // break, since the table is looked up with the text as the running
                            // program has it.
                            if (c == '\\' && i + 1 < text.size())
                                literal += text[++i] == 'n' ? '\n' : text[i];
                            else if (c == '"')
                                inString = false;
                            else
                                literal += c;
                            continue;
                        }
                        if (c == '"') {
                            inString = true;
                            continue;
                        }
                        if (c == '(')
                            depth++;
                        else if (c == ')')
                            depth--;
                        // The colon separates the two texts of a conditional: Fail(x ? "too short"
                        // : "damaged") gives two literals, and each needs its own row. A comma
                        // ends the format before its arguments.
                        if ((c == ',' || c == ':' || depth == 0) && !literal.empty()) {
                            // One or two characters, such as a bare conversion, hold no words to
                            // translate.
                            if (literal.size() > 2 && literal != "%s") {
                                literals++;
                                gCurrent = e.path().filename().string() + ": " + literal;
                                CHECK(GermanMessage(literal.c_str()) != nullptr, "no German row");
                            }
                            literal.clear();
                        }
                    }
                }
            }
        }
    gCurrent = "messages";
    // Guards the scan itself: if the calls were renamed or the folders moved, it would find
    // nothing and otherwise pass.
    CHECK(literals >= 100, "only %d reasons found in the sources", literals);
}

// Runs the tests that build their own files first, then the corpus. Returns 0 when no check
// failed, 1 when one did and 2 for missing arguments.
int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s <corpus folder> <scratch folder>\n", argv[0]);
        return 2;
    }
    // Must be in place before the first alarm, whose default action would end the process without
    // naming the file.
    signal(SIGALRM, OnAlarm);
    // Set before any test, because WriteWith and the tests that write files build their paths from
    // it.
    gScratch = argv[2];
    RoundTrips();
    ParallelWriters();
    ParallelTiffReads();
    BandedJpegReads();
    CmykJpeg();
    HostileFiles();
    MessagesHaveGermanRows();
    Fixtures();
    std::vector<std::string> files = qvfix::CorpusFiles(argv[1]);
    // An empty or wrong folder would otherwise pass with nothing read.
    CHECK(files.size() >= 100, "only %zu test files below %s", files.size(), argv[1]);
    for (const std::string &path : files) {
        Bytes data = qvfix::ReadFileBytes(path);
        Exercise(path, data, 12);
        // and once through a file source
        gCurrent = path + " (file)";
        // Exercise has cancelled its own alarm by now, so the read through a file source gets a
        // new one.
        alarm(60);
        if (Source *s = OpenFileSource(path.c_str())) {
            int w = 0, h = 0;
            int kind = GuessFileType(*s);
            // Only kinds with a reader listed here are opened by file; the others stay null and
            // are skipped, having been read from memory in Exercise.
            uint8_t *(*read)(Source &, int *, int *, int) =
                kind == KIND_JPEG ? ReadJPG : kind == KIND_PNG ? ReadPNG : kind == KIND_TIFF ? ReadTIFF
                : kind == KIND_BMP ? ReadBMP : nullptr;
            if (read) {
                uint8_t *px = read(*s, &w, &h, 48);
                CheckBlock(px, w, h, "by file");
            }
            delete s;
        }
        alarm(0);
    }
    printf("native check: %zu test files, %ld byte sets read by every reader: %ld images read, %ld refused; %d failures\n",
           files.size(), gTally.files, gTally.reads, gTally.fails, gFailures);
    return gFailures ? 1 : 0;
}
