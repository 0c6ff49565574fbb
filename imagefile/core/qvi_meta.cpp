// Metadata: the TIFF-structure parser behind EXIF and TIFF tags, the EXIF reader,
// the embedded ICC profile by file kind, and the library's metadata state (the JPEG
// input markers and text, and the output profile, markers and TIFF tags that the
// next write consumes).
#include "qvi_internal.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace qvi {

// -------------------------------------------------------- TIFF structure
namespace {

// One TIFF parser serves EXIF blocks in memory and whole files, because TiffWalker sees its data
// only through readAt. Header finds the byte order and first directory, Entries turns a directory
// into checked descriptors, and Collect or FindInFirst picks from those. The second half holds
// state shared by the whole process: ReadJPGMarkers fills the input list, CopyJPGInputToOutput
// copies it to the output side, and the setters add profile and tags. Writers read the output side
// through the accessors, and ClearOutputMetadata empties it.
const int kTypeSize[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 0, 0, 8, 8, 8};
// Entries tests a type against this before indexing kTypeSize; codes whose size is 0 there are
// skipped too.
const int kMaxType = 18;

// The EXIF tags the library reads (by IFD): orientation, make, model and the resolution
// in IFD0; colour space and ISO speed in the Exif IFD.
struct KeptTag {
    uint32_t ifd;
    uint16_t tag;
};
const KeptTag kKeptExifTags[] = {
    {IFD0, 274}, {IFD0, 271}, {IFD0, 272}, {IFD0, 282}, {IFD0, 283}, {IFD0, 296},
    {IFD_EXIF, 40961}, {IFD_EXIF, 34855},
};

// Directory and tag must both match: 282 counts in IFD0 but not in the Exif IFD.
bool KeptExifTag(uint32_t ifd, uint16_t tag)
{
    for (const KeptTag &k : kKeptExifTags)
        if (k.ifd == ifd && k.tag == tag)
            return true;
    return false;
}

// Header must succeed before the other readers are used, since it sets le, big and firstIfd, on
// which they depend. size bounds the offsets they check.
struct TiffWalker {
    std::function<bool(uint64_t, void *, size_t)> readAt; // relative to the header
    uint64_t size = 0;
    bool le = true;
    bool big = false; // BigTIFF
    uint64_t firstIfd = 0;

    uint16_t U16(const uint8_t *p) const { return le ? Le16(p) : Be16(p); }
    uint32_t U32(const uint8_t *p) const { return le ? Le32(p) : Be32(p); }
    uint64_t U64(const uint8_t *p) const
    {
        // The word stored first is the low half in little-endian data and the high half in
        // big-endian data.
        uint64_t a = U32(p), b = U32(p + 4);
        return le ? (b << 32 | a) : (a << 32 | b);
    }

    bool Header()
    {
        uint8_t h[16];
        if (size < 8 || !readAt(0, h, 8))
            return false;
        if (h[0] == 'I' && h[1] == 'I')
            le = true;
        else if (h[0] == 'M' && h[1] == 'M')
            le = false;
        else
            return false;
        uint16_t v = U16(h + 2);
        if (v == 42) {
            firstIfd = U32(h + 4);
            return true;
        }
        // BigTIFF has a 16-byte header, so it is read again in full once the version is known;
        // only 8-byte offsets are accepted.
        if (v == 43 && size >= 16 && readAt(0, h, 16) && U16(h + 4) == 8) {
            big = true;
            firstIfd = U64(h + 8);
            return true;
        }
        return false;
    }

    struct Raw {
        uint16_t tag, type;
        uint64_t count;
        // count times the element size, at most 2^43 because Entries limits count to 2^40.
        uint64_t bytes;
        uint64_t at;      // where the value lies (when not inline)
        uint8_t inl[8];   // inline value
        bool inlined;
    };

    // Reads the entries of the directory at off; next gets the following directory.
    bool Entries(uint64_t off, std::vector<Raw> &out, uint64_t &next) const
    {
        out.clear();
        next = 0;
        uint8_t c[8];
        // A classic directory has a 2-byte count, 12-byte entries and 4-byte value fields; BigTIFF
        // has 8, 20 and 8. valBytes is also the width of the offset to the next directory.
        size_t countBytes = big ? 8 : 2, entryBytes = big ? 20 : 12, valBytes = big ? 8 : 4;
        if (off < 8 || off + countBytes > size || !readAt(off, c, countBytes))
            return false;
        uint64_t n = big ? U64(c) : U16(c);
        // The limit is tested before the product is formed, and keeps the buffer below to at most
        // 4096 * 20 = 81920 bytes.
        if (n == 0 || n > 4096 || off + countBytes + n * entryBytes > size)
            return false;
        std::vector<uint8_t> e((size_t)(n * entryBytes));
        if (!readAt(off + countBytes, e.data(), e.size()))
            return false;
        for (uint64_t i = 0; i < n; i++) {
            const uint8_t *p = &e[(size_t)(i * entryBytes)];
            Raw r;
            r.tag = U16(p);
            r.type = U16(p + 2);
            r.count = big ? U64(p + 4) : U32(p + 4);
            // An entry of unknown type is dropped alone; the rest of the directory stays usable.
            if (r.type == 0 || r.type > kMaxType || kTypeSize[r.type] == 0)
                continue;
            if (r.count > (1ull << 40))
                continue;
            r.bytes = r.count * kTypeSize[r.type];
            const uint8_t *v = p + (big ? 12 : 8);
            // A value that fits the field is stored in it, otherwise the field holds an offset.
            // One 8-byte rational is therefore inline in BigTIFF but elsewhere in a classic file.
            r.inlined = r.bytes <= valBytes;
            memset(r.inl, 0, sizeof r.inl);
            if (r.inlined) {
                memcpy(r.inl, v, (size_t)r.bytes);
                r.at = 0;
            } else {
                r.at = big ? U64(v) : U32(v);
                // Written as a subtraction because at + bytes could wrap with a 64-bit offset; the
                // first test keeps size - at from going below zero.
                if (r.at > size || r.bytes > size - r.at)
                    continue; // value outside the file
            }
            out.push_back(r);
        }
        uint8_t nx[8];
        // Data that ends right after the last entry is accepted, with next left at 0.
        if (readAt(off + countBytes + n * entryBytes, nx, valBytes))
            next = big ? U64(nx) : U32(nx);
        return true;
    }

    bool Value(const Raw &r, Bytes &out, size_t cap) const
    {
        // Checked before the resize, so a damaged count cannot cause a huge allocation.
        if (r.bytes > cap)
            return false;
        out.resize((size_t)r.bytes);
        if (r.bytes == 0)
            return true;
        if (r.inlined) {
            memcpy(out.data(), r.inl, (size_t)r.bytes);
            return true;
        }
        return r.bytes == 0 || readAt(r.at, out.data(), (size_t)r.bytes);
    }

    // Value converted to native byte order (ASCII gets a terminating zero).
    bool NativeValue(const Raw &r, Bytes &out, size_t cap) const
    {
        if (!Value(r, out, cap))
            return false;
        int unit = kTypeSize[r.type];
        if (r.type == 5 || r.type == 10)
            unit = 4; // rationals: two 32-bit numbers
        // Little-endian data is taken as native already. In big-endian data each unit is reversed:
        // the short 00 06 becomes 06 00. A rational is reversed as two halves, since reversing all
        // 8 bytes would swap numerator and denominator.
        if (!le && unit > 1) {
            for (size_t i = 0; i + unit <= out.size(); i += unit)
                std::reverse(out.begin() + i, out.begin() + i + unit);
        }
        if (r.type == 2)
            out.push_back(0);
        return true;
    }

    // The EXIF values the library uses, in IFD0 and the Exif IFD: each tag's first entry in
    // its directory is copied, and no more bytes than the block (or file) holds in all, so
    // that entries pointing at the same bytes cannot multiply them. A directory whose kept
    // entries would copy more fails the whole block (false).
    bool Collect(uint64_t off, uint32_t ifd, ExifData &out, std::set<uint64_t> &seen) const
    {
        // A directory is visited once, so an Exif pointer leading back to IFD0 ends here without
        // an error.
        if (!seen.insert(off).second)
            return true;
        std::vector<Raw> raws;
        uint64_t next;
        // An unreadable directory is no failure: what was collected so far stands, and the callers
        // judge by whether entries is empty.
        if (!Entries(off, raws, next))
            return true;
        uint64_t exifAt = 0;
        for (const Raw &r : raws) {
            // The first non-zero pointer is used. count >= 1 guarantees the 4 or 8 bytes that the
            // loads below take from the value.
            if (ifd == IFD0 && r.tag == 34665 && !exifAt && r.count >= 1) {
                Bytes v;
                if ((r.type == 4 || r.type == 13) && NativeValue(r, v, 64))
                    exifAt = LoadU32(v.data());
                else if ((r.type == 16 || r.type == 18) && NativeValue(r, v, 64))
                    memcpy(&exifAt, v.data(), 8);
                continue;
            }
            if (!KeptExifTag(ifd, r.tag) || out.Find(r.tag, ifd))
                continue;
            // The budget is what remains of the data size: with 100 bytes in all and 80 copied, an
            // entry of 24 fails. The min keeps the subtraction from wrapping.
            if (r.bytes > size - std::min(size, out.copiedBytes)) {
                SetError("The EXIF data is damaged (its entries overlap)");
                return false;
            }
            ExifEntry e;
            e.ifd = ifd;
            e.tag = r.tag;
            e.type = r.type;
            // The cast loses nothing in a kept entry: the limit of 1 << 20 bytes below also bounds
            // the count.
            e.count = (uint32_t)r.count;
            if (!NativeValue(r, e.value, 1u << 20)) // larger values are not EXIF values
                continue;
            out.copiedBytes += r.bytes;
            out.entries.push_back(std::move(e));
        }
        // Followed after the loop, so IFD0's own values draw on the budget first. The Exif IFD is
        // not searched for further pointers, which ends the recursion.
        if (exifAt && ifd == IFD0)
            return Collect(exifAt, IFD_EXIF, out, seen);
        return true;
    }

    // Yields the descriptor of the first matching entry; the caller fetches the bytes with Value.
    bool FindInFirst(uint16_t tag, Raw &found) const
    {
        std::vector<Raw> raws;
        uint64_t next;
        if (!Entries(firstIfd, raws, next))
            return false;
        for (const Raw &r : raws)
            if (r.tag == tag) {
                found = r;
                return true;
            }
        return false;
    }
};

// The walker keeps the pointer, not a copy, so data must outlive it.
TiffWalker MemoryWalker(const uint8_t *data, size_t size)
{
    TiffWalker t;
    t.size = size;
    t.readAt = [data, size](uint64_t off, void *buf, size_t n) {
        if (off > size || n > size - off)
            return false;
        memcpy(buf, data + off, n);
        return true;
    };
    return t;
}

TiffWalker SourceWalker(Source &s)
{
    TiffWalker t;
    // The base is fixed here, so later seeks do not shift the offsets; s must outlive the walker.
    uint64_t base = s.Tell();
    t.size = s.Size() - base;
    Source *ps = &s;
    t.readAt = [ps, base](uint64_t off, void *buf, size_t n) { return ps->ReadAt(base + off, buf, n); };
    return t;
}

} // namespace

// The order of directories below decides, not the order of entries: with a mask of several, a tag
// in IFD0 wins over the same tag in the Exif IFD. The pointer holds until entries changes.
const ExifEntry *ExifData::Find(uint32_t tag, uint32_t ifdMask) const
{
    static const uint32_t order[] = {IFD0, IFD_EXIF, IFD_GPS, IFD_INTEROP, IFD1};
    for (uint32_t ifd : order) {
        if (!(ifdMask & ifd))
            continue;
        for (const ExifEntry &e : entries)
            if (e.ifd == ifd && e.tag == tag)
                return &e;
    }
    return nullptr;
}

// Also false for a well-formed block that has none of the kept tags. A failed Collect clears its
// partial result, so callers never see half of it.
bool ParseExifBlock(const uint8_t *data, size_t size, ExifData &out)
{
    out.entries.clear();
    out.copiedBytes = 0;
    if (!data || size > kMaxMetadataBytes)
        return false;
    TiffWalker t = MemoryWalker(data, size);
    if (!t.Header())
        return false;
    std::set<uint64_t> seen;
    if (!t.Collect(t.firstIfd, IFD0, out, seen)) {
        out.entries.clear();
        return false;
    }
    return !out.entries.empty();
}

bool ParseTiffFileExif(Source &s, ExifData &out)
{
    out.entries.clear();
    out.copiedBytes = 0;
    TiffWalker t = SourceWalker(s);
    if (!t.Header())
        return false;
    std::set<uint64_t> seen;
    if (!t.Collect(t.firstIfd, IFD0, out, seen)) {
        out.entries.clear();
        return false;
    }
    return !out.entries.empty();
}

// Changes the value in place, so the block's length and offsets stay as they are. True means that
// 3, 6 or 8 was replaced; other orientations and BigTIFF are left alone.
bool ResetExifOrientation(uint8_t *data, size_t size)
{
    TiffWalker t = MemoryWalker(data, size);
    if (!t.Header() || t.big)
        return false;
    uint64_t off = t.firstIfd;
    if (off < 8 || off + 2 > size)
        return false;
    uint16_t n = t.U16(data + off);
    for (uint32_t i = 0; i < n; i++) {
        // Entries are stepped through by hand because the value's address is needed: with the
        // directory at 8, entry 1 starts at 8 + 2 + 12 = 22 and its value at 30.
        uint64_t e = off + 2 + 12ull * i;
        if (e + 12 > size)
            return false;
        if (t.U16(data + e) == 274 && t.U16(data + e + 2) == 3 && t.U32(data + e + 4) == 1) {
            uint16_t v = t.U16(data + e + 8);
            if (v != 3 && v != 6 && v != 8)
                return false;
            // The short 1 in the block's own byte order: 01 00 for II, 00 01 for MM.
            data[e + 8] = t.le ? 1 : 0;
            data[e + 9] = t.le ? 0 : 1;
            return true;
        }
    }
    return false;
}

// Gives pixels per inch and leaves r untouched when it returns false. Zero numerators or
// denominators are refused, which also rules out a division by zero.
bool ExifResolution(const ExifData &e, Resolution &r)
{
    const ExifEntry *x = e.Find(282, IFD0), *y = e.Find(283, IFD0), *u = e.Find(296, IFD0);
    if (!x || !y || x->type != 5 || y->type != 5 || x->value.size() < 8 || y->value.size() < 8)
        return false;
    uint32_t xn = LoadU32(x->value.data()), xd = LoadU32(x->value.data() + 4);
    uint32_t yn = LoadU32(y->value.data()), yd = LoadU32(y->value.data() + 4);
    if (!xn || !xd || !yn || !yd)
        return false;
    // A missing or malformed unit counts as inches. With unit 3, centimetres, 118/1 becomes 118 *
    // 2.54 = 299.72.
    int unit = (u && u->type == 3 && u->value.size() >= 2) ? LoadU16(u->value.data()) : 2;
    if (unit != 2 && unit != 3)
        return false;
    double f = unit == 3 ? 2.54 : 1.0;
    r.x = (double)xn / xd * f;
    r.y = (double)yn / yd * f;
    return true;
}

bool ReadExif(Source &s, ExifData &out)
{
    uint64_t start = s.Tell();
    // The guess restores the position, so the readers below start at the beginning of the image.
    int kind = GuessFileType(s);
    Bytes block;
    bool ok = false;
    if (kind == KIND_JPEG)
        ok = GetJPGExifBlock(s, block) && ParseExifBlock(block.data(), block.size(), out);
    else if (kind == KIND_PNG)
        ok = GetPNGExifBlock(s, block) && ParseExifBlock(block.data(), block.size(), out);
    else if (kind == KIND_TIFF)
        ok = ParseTiffFileExif(s, out);
    s.Seek(start);
    return ok;
}

// ---------------------------------------------------------- TIFF tags, ICC
bool GetTIFFBinaryTag(Source &s, uint32_t tag, Bytes &out)
{
    uint64_t start = s.Tell();
    TiffWalker t = SourceWalker(s);
    TiffWalker::Raw r;
    // The range test comes before the cast, which would otherwise turn tag 66236 into 700. Success
    // means at least one byte, left in the file's byte order.
    bool ok = tag <= 0xFFFF && t.Header() && t.FindInFirst((uint16_t)tag, r) && r.bytes > 0 &&
              t.Value(r, out, kMaxMetadataBytes);
    s.Seek(start);
    return ok;
}

// Works on a local copy, so out changes only when the profile is plausible.
bool GetTIFFProfile(Source &s, Bytes &out)
{
    Bytes icc;
    if (!GetTIFFBinaryTag(s, 34675, icc) || !PlausibleICCProfile(icc.data(), icc.size()))
        return false;
    out.swap(icc);
    return true;
}

bool GetICCProfile(Source &s, Bytes &out)
{
    uint64_t start = s.Tell();
    bool ok = false;
    switch (GuessFileType(s)) {
    case KIND_JPEG: ok = GetJPGProfile(s, out); break;
    case KIND_PNG: ok = GetPNGProfile(s, out); break;
    case KIND_TIFF: ok = GetTIFFProfile(s, out); break;
    case KIND_PSD: ok = GetPSDProfile(s, out); break;
    default: break;
    }
    s.Seek(start);
    return ok;
}

// ------------------------------------------------------------------ state
namespace {
std::vector<JpegMarker> gInput;      // APPn and COM of the last JPEG, in file order
std::vector<JpegMarker> gOutMarkers; // copied for the next JPEG write
Bytes gOutIcc;
// SetTIFFBinaryTag admits only 700 and 34377, and an empty value removes the entry instead of
// storing it.
std::map<uint32_t, Bytes> gOutTags;

// Markers the writer makes itself or that describe the old file only.
bool KeepMarker(const JpegMarker &m)
{
    auto starts = [&](const char *id, size_t n) {
        return m.data.size() >= n && !memcmp(m.data.data(), id, n);
    };
    if (m.code == 0xE0 && (starts("JFIF\0", 5) || starts("JFXX\0", 5)))
        return false; // written anew from the output's resolution
    if (m.code == 0xE2 && (starts("ICC_PROFILE\0", 12) || starts("MPF\0", 4)))
        return false; // the profile is set for output separately; MPF offsets point into the old file
    if (m.code == 0xEE && starts("Adobe", 5))
        return false; // its colour transform flag describes the old encoding
    return true;
}
} // namespace

bool ReadJPGMarkers(Source &s)
{
    uint64_t start = s.Tell();
    std::vector<JpegMarker> segs;
    bool ok = ReadJpegSegments(s, segs);
    s.Seek(start);
    if (!ok)
        return false;
    // Replaced only after a successful walk: a source that is not a JPEG leaves the earlier
    // markers in place.
    gInput.clear();
    for (JpegMarker &m : segs)
        if (KeepMarker(m))
            gInput.push_back(std::move(m));
    return true;
}

// Drops the APPn markers and keeps the comments; ClearJPGInputText does the reverse.
void ClearJPGInputMarkers()
{
    std::vector<JpegMarker> keep;
    for (JpegMarker &m : gInput)
        if (m.code == 0xFE)
            keep.push_back(std::move(m));
    gInput.swap(keep);
}

void ClearJPGInputText()
{
    std::vector<JpegMarker> keep;
    for (JpegMarker &m : gInput)
        if (m.code != 0xFE)
            keep.push_back(std::move(m));
    gInput.swap(keep);
}

const std::vector<JpegMarker> &InputJPGMarkers() { return gInput; }

void CopyJPGInputToOutput()
{
    // A copy, so the input keeps its original orientation, and clearing the input later does not
    // affect what will be written.
    gOutMarkers = gInput;
    // The reader turns pixels upright by the EXIF orientation (3, 6 or 8); the copy
    // then says "upright" so that viewers do not turn the picture a second time.
    for (JpegMarker &m : gOutMarkers)
        if (m.code == 0xE1 && m.data.size() > 6 && !memcmp(m.data.data(), "Exif\0\0", 6))
            ResetExifOrientation(m.data.data() + 6, m.data.size() - 6);
}

bool SetOutputICCProfile(const void *data, size_t size)
{
    // The old profile goes first: a damaged new one leaves none set, and null or size 0 is the way
    // to remove it.
    gOutIcc.clear();
    if (!data || !size)
        return true;
    if (!PlausibleICCProfile((const uint8_t *)data, size)) {
        SetError("The output ICC profile is damaged");
        return false;
    }
    gOutIcc.assign((const uint8_t *)data, (const uint8_t *)data + size);
    return true;
}

bool SetTIFFBinaryTag(uint32_t tag, const void *data, size_t size)
{
    if (tag != 700 && tag != 34377) {
        SetError("TIFF tag %u cannot be written", tag);
        return false;
    }
    if (!data || !size) {
        gOutTags.erase(tag);
        return true;
    }
    // A value that is too large is refused with the tag's earlier value still in place.
    if (size > kMaxMetadataBytes) {
        SetError("TIFF tag %u is too large", tag);
        return false;
    }
    gOutTags[tag].assign((const uint8_t *)data, (const uint8_t *)data + size);
    return true;
}

// WriteJPG calls this from a destructor on every way out, so a failed write uses up the metadata
// too.
void ClearOutputMetadata()
{
    gOutIcc.clear();
    gOutTags.clear();
    gOutMarkers.clear();
}

const Bytes &OutputICCProfile() { return gOutIcc; }
const std::vector<JpegMarker> &OutputJPGMarkers() { return gOutMarkers; }
const Bytes *OutputTIFFTag(uint32_t tag)
{
    // find, unlike the map's [], does not create an empty entry for a tag that was never set.
    auto it = gOutTags.find(tag);
    return it == gOutTags.end() ? nullptr : &it->second;
}

} // namespace qvi
