// Writes the starting inputs of the fuzz entries, one folder per reader: the hand-built
// fixtures, files made by the library's writers, small versions of the hostile files,
// EXIF blocks, and the test images of the source packages sorted by their guessed kind.
//
//   imagefile_fuzz_seeds <corpus folder> <output folder>
#include "core/qvi.h"
#include "core/qvi_internal.h"
#include "tests/fixtures.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

using namespace qvi;
using qvfix::Bytes;

namespace fs = std::filesystem;

namespace {

// Inputs larger than this are left out: mutating them would slow every run. A Photo CD
// pack holds its base image from 192 KiB on and needs more.
const size_t kLargestSeed = 256u << 10, kLargestPcdSeed = 1u << 20;

std::string gOut;
std::map<std::string, int> gCount;

void Put(const std::string &reader, const std::string &name, const Bytes &data)
{
    if (data.empty() || data.size() > (reader == "pcd" ? kLargestPcdSeed : kLargestSeed))
        return;
    fs::create_directories(gOut + "/" + reader);
    std::string safe;
    for (char c : name)
        safe += isalnum((unsigned char)c) || c == '.' || c == '-' ? c : '_';
    if (qvfix::WriteFileBytes(gOut + "/" + reader + "/" + safe, data))
        gCount[reader]++;
}

const char *ReaderOf(int kind)
{
    switch (kind) {
    case KIND_BMP: return "bmp";
    case KIND_JPEG: return "jpeg";
    case KIND_PNG: return "png";
    case KIND_PCX: return "pcx";
    case KIND_TIFF: return "tiff";
    case KIND_PSD: return "psd";
    case KIND_TGA: return "tga";
    case KIND_PCD: return "pcd";
    default: return nullptr;
    }
}

void PutByKind(const std::string &name, const Bytes &data)
{
    Source *s = OpenMemorySource(data.data(), data.size());
    const char *reader = ReaderOf(GuessFileType(*s));
    delete s;
    if (reader)
        Put(reader, name, data);
}

// A file made by one of the library's writers.
Bytes Written(const std::string &folder, const char *name, bool (*write)(Dest &, const Bytes &, int, int))
{
    std::string path = folder + "/" + name;
    Dest *d = OpenFileDest(path.c_str());
    if (!d)
        return {};
    qvfix::Image im = qvfix::Gradient8(24, 16);
    bool ok = write(*d, im.Bytes8(), im.w, im.h);
    CloseDest(d);
    Bytes b = ok ? qvfix::ReadFileBytes(path) : Bytes();
    fs::remove(path);
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s <corpus folder> <output folder>\n", argv[0]);
        return 2;
    }
    gOut = argv[2];
    fs::create_directories(gOut);
    for (const qvfix::Fixture &f : qvfix::AllFixtures())
        PutByKind(f.name, f.file);
    struct Writer {
        const char *name;
        bool (*write)(Dest &, const Bytes &, int, int);
    } writers[] = {
        {"written.jpg", [](Dest &d, const Bytes &p, int w, int h) { return WriteJPG(d, p.data(), w, h, 24, 0, 85, nullptr); }},
        {"written.png", [](Dest &d, const Bytes &p, int w, int h) { return WritePNG(d, p.data(), w, h, 0, 8, 2, nullptr); }},
        {"written-lzw.tif", [](Dest &d, const Bytes &p, int w, int h) { return WriteTIFF(d, p.data(), w, h, 24, 0, 5, nullptr); }},
        {"written-zip.tif", [](Dest &d, const Bytes &p, int w, int h) { return WriteTIFF(d, p.data(), w, h, 24, 0, 8, nullptr); }},
        {"written.psd", [](Dest &d, const Bytes &p, int w, int h) { return WritePSD(d, p.data(), w, h, 24, 0); }},
    };
    for (const Writer &w : writers)
        PutByKind(w.name, Written(gOut, w.name, w.write));
    // hostile files, small enough to mutate quickly
    Put("bmp", "rle-delta-overflow.bmp", qvfix::RleDeltaOverflowBmp(64));
    Put("bmp", "short-rle.bmp", qvfix::ShortRleBmp());
    Put("tiff", "short-cmyk.tif", qvfix::ShortCmykTiff());
    Put("exif", "amplification", qvfix::ExifAmplification(64, 4000, true, 3));
    Put("tiff", "amplification.tif", qvfix::ExifAmplification(64, 4000, false, 3));
    for (bool be : {false, true})
        for (int orientation : {1, 6})
            Put("exif", std::string("block-") + (be ? "mm-" : "ii-") + std::to_string(orientation),
                qvfix::ExifBlock(be, orientation, "Maker", "Model 7", 400, 1));
    for (const std::string &path : qvfix::CorpusFiles(argv[1])) {
        std::string name = fs::path(path).parent_path().filename().string() + "-" + fs::path(path).filename().string();
        Bytes data = qvfix::ReadFileBytes(path), block;
        PutByKind(name, data);
        // and the EXIF blocks that JPEG and PNG files carry
        Source *s = OpenMemorySource(data.data(), data.size());
        int kind = GuessFileType(*s);
        if ((kind == KIND_JPEG && GetJPGExifBlock(*s, block)) || (kind == KIND_PNG && GetPNGExifBlock(*s, block)))
            Put("exif", name, block);
        delete s;
    }
    for (auto &c : gCount)
        printf("%s: %d seeds\n", c.first.c_str(), c.second);
    return 0;
}
