// JPEG through libjpeg-turbo: dimensions, reading (grey, YCbCr, RGB, CMYK and YCCK),
// writing with quality, density, ICC profile and the kept markers; and a walk over
// the marker segments for the metadata (ICC profile chunks, EXIF, APPn and COM).
//
// libjpeg reports fatal errors through longjmp: the functions that call it keep
// every object with a destructor outside the setjmp frame.
#include "qvi_internal.h"
#include "qvi_threads.h"

#include <csetjmp>
#include <cstdio>
#include <algorithm>
#include <atomic>
#include <new>
#include <string>
#include <cmath>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

namespace qvi {

// ------------------------------------------------------------ segment walk
bool ReadJpegSegments(Source &s, std::vector<JpegMarker> &out)
{
    out.clear();
    uint8_t b[4];
    if (!s.ReadExact(b, 2) || b[0] != 0xFF || b[1] != 0xD8) {
        SetError("Not a JPEG file");
        return false;
    }
    size_t total = 0;
    for (int count = 0; count < 100000; count++) {
        int c;
        // a marker: 0xFF, any number of fill bytes 0xFF, then the code
        do {
            if (!s.ReadExact(b, 1))
                return true; // no more segments: keep what was found
        } while (b[0] != 0xFF);
        do {
            if (!s.ReadExact(b, 1))
                return true;
        } while (b[0] == 0xFF);
        c = b[0];
        if (c == 0xD9 || c == 0xDA)
            return true; // end of image or start of scan: no metadata after it
        if (c == 0x01 || c == 0x00 || (c >= 0xD0 && c <= 0xD7))
            continue; // markers without a length
        if (!s.ReadExact(b, 2))
            return true;
        uint16_t len = Be16(b);
        if (len < 2)
            return true; // malformed: stop here
        size_t n = len - 2u;
        if ((c >= 0xE0 && c <= 0xEF) || c == 0xFE) {
            if (total + n > kMaxMetadataBytes)
                return true;
            JpegMarker m;
            m.code = (uint8_t)c;
            m.data.resize(n);
            if (n && !s.ReadExact(m.data.data(), n))
                return true; // truncated segment: left out
            total += n;
            out.push_back(std::move(m));
        } else if (!s.Seek(s.Tell() + n)) {
            return true;
        }
    }
    return true;
}

static bool IsIccChunk(const JpegMarker &m)
{
    return m.code == 0xE2 && m.data.size() >= 14 && !memcmp(m.data.data(), "ICC_PROFILE\0", 12);
}

static bool IsExif(const JpegMarker &m)
{
    return m.code == 0xE1 && m.data.size() >= 6 && !memcmp(m.data.data(), "Exif\0\0", 6);
}

bool GetJPGProfile(Source &s, Bytes &out)
{
    std::vector<JpegMarker> segs;
    if (!ReadJpegSegments(s, segs))
        return false;
    // chunks carry their sequence number (1-based) and the chunk count
    const JpegMarker *parts[256] = {nullptr};
    int count = 0;
    for (const JpegMarker &m : segs) {
        if (!IsIccChunk(m))
            continue;
        int seq = m.data[12], n = m.data[13];
        if (n == 0 || seq == 0 || seq > n || (count && n != count) || parts[seq]) {
            SetError("The parts of the JPEG ICC profile do not fit together");
            return false;
        }
        count = n;
        parts[seq] = &m;
    }
    if (!count)
        return false;
    Bytes icc;
    for (int i = 1; i <= count; i++) {
        if (!parts[i]) {
            SetError("Part %d of %d of the JPEG ICC profile is missing", i, count);
            return false;
        }
        icc.insert(icc.end(), parts[i]->data.begin() + 14, parts[i]->data.end());
    }
    if (!PlausibleICCProfile(icc.data(), icc.size())) {
        SetError("The JPEG ICC profile is damaged");
        return false;
    }
    out.swap(icc);
    return true;
}

bool GetJPGExifBlock(Source &s, Bytes &out)
{
    std::vector<JpegMarker> segs;
    if (!ReadJpegSegments(s, segs))
        return false;
    for (JpegMarker &m : segs) {
        if (IsExif(m)) {
            out.assign(m.data.begin() + 6, m.data.end());
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------- libjpeg plumbing
namespace {

struct ErrorMgr {
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo)
{
    ErrorMgr *e = (ErrorMgr *)cinfo->err;
    (*cinfo->err->format_message)(cinfo, e->message);
    longjmp(e->jump, 1);
}

void EmitMessage(j_common_ptr, int) {} // warnings are not shown

struct SourceMgr {
    jpeg_source_mgr pub;
    Source *src;
    JOCTET buf[1 << 16];
};

void InitSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo)
{
    SourceMgr *m = (SourceMgr *)cinfo->src;
    size_t n = m->src->Read(m->buf, sizeof m->buf);
    if (n == 0)
        ERREXIT(cinfo, JERR_INPUT_EOF); // a truncated file fails instead of showing grey
    m->pub.next_input_byte = m->buf;
    m->pub.bytes_in_buffer = n;
    return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long n)
{
    SourceMgr *m = (SourceMgr *)cinfo->src;
    if (n <= 0)
        return;
    while ((size_t)n > m->pub.bytes_in_buffer) {
        n -= (long)m->pub.bytes_in_buffer;
        m->pub.bytes_in_buffer = 0;
        FillInput(cinfo);
    }
    m->pub.next_input_byte += n;
    m->pub.bytes_in_buffer -= (size_t)n;
}

void TermSource(j_decompress_ptr) {}

// Progressive files with an absurd number of scans would take very long to decode.
void ScanLimit(j_common_ptr cinfo)
{
    j_decompress_ptr d = (j_decompress_ptr)cinfo;
    if (d->is_decompressor && d->input_scan_number > 1000) {
        ErrorMgr *e = (ErrorMgr *)cinfo->err;
        snprintf(e->message, sizeof e->message, "too many progressive scans");
        longjmp(e->jump, 1);
    }
}

struct DestMgr {
    jpeg_destination_mgr pub;
    Dest *dst;
    JOCTET buf[1 << 16];
};

void InitDest(j_compress_ptr cinfo)
{
    DestMgr *m = (DestMgr *)cinfo->dest;
    m->pub.next_output_byte = m->buf;
    m->pub.free_in_buffer = sizeof m->buf;
}

boolean EmptyOutput(j_compress_ptr cinfo)
{
    DestMgr *m = (DestMgr *)cinfo->dest;
    if (!m->dst->Write(m->buf, sizeof m->buf))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    m->pub.next_output_byte = m->buf;
    m->pub.free_in_buffer = sizeof m->buf;
    return TRUE;
}

void TermDest(j_compress_ptr cinfo)
{
    DestMgr *m = (DestMgr *)cinfo->dest;
    size_t n = sizeof m->buf - m->pub.free_in_buffer;
    if (n && !m->dst->Write(m->buf, n))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

// Whether the data after the header can hold the image, before anything of its size is
// allocated: Huffman coding spends at least one bit on every 8 x 8 block of the first
// scan, which holds at least one component. (Arithmetic coding has no such floor.)
bool HoldsItsImage(const jpeg_decompress_struct &cinfo, const SourceMgr &sm)
{
    if (cinfo.arith_code || cinfo.num_components < 1)
        return true;
    int hMax = 1, vMax = 1;
    for (int c = 0; c < cinfo.num_components; c++) {
        hMax = std::max(hMax, cinfo.comp_info[c].h_samp_factor);
        vMax = std::max(vMax, cinfo.comp_info[c].v_samp_factor);
    }
    uint64_t fewest = UINT64_MAX;
    for (int c = 0; c < cinfo.num_components; c++) {
        const jpeg_component_info &k = cinfo.comp_info[c];
        uint64_t across = ((uint64_t)cinfo.image_width * k.h_samp_factor + 8ull * hMax - 1) / (8ull * hMax);
        uint64_t down = ((uint64_t)cinfo.image_height * k.v_samp_factor + 8ull * vMax - 1) / (8ull * vMax);
        fewest = std::min(fewest, across * down);
    }
    const uint64_t left = sm.src->Size() - sm.src->Tell() + sm.pub.bytes_in_buffer;
    if (left < fewest / 8) {
        SetError("The JPEG file is too short for its image size");
        return false;
    }
    return true;
}

struct DecodeJob {
    Source *src;
    bool headerOnly;
    int wantBits;
    ImageInfo info;          // filled from the header
    bool bandable = false;   // from the header: rows can be decoded in bands (see ReadJPG)
    bool holdsImage = true;  // from the header: the data after it can hold the image
    PixelSink *sink;         // receives the pixels unless headerOnly
    unsigned y0 = 0, y1 = 0; // a band of rows into a sink already made; y1 0: the whole image
    bool report = true;      // reports progress (on the calling thread only)
};

// Runs libjpeg over the source: the header only, the whole image into the sink, or one band
// of its rows, through rowStore (7 bytes per pixel, from the caller).
bool Decode(DecodeJob &job, SourceMgr *sm, std::vector<uint8_t> &rowStore)
{
    jpeg_decompress_struct cinfo;
    ErrorMgr err;
    jpeg_progress_mgr progress;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.emit_message = EmitMessage;
    volatile bool created = false;
    if (setjmp(err.jump)) {
        if (err.pub.msg_code == JERR_BAD_PRECISION) // 12-bit JPEG, outside what the programs process
            SetError("%d-bit JPEG is not supported", err.pub.msg_parm.i[0]);
        else
            SetError("JPEG: %s", err.message);
        if (created)
            jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    created = true;
    progress.progress_monitor = ScanLimit;
    cinfo.progress = &progress;
    sm->pub.init_source = InitSource;
    sm->pub.fill_input_buffer = FillInput;
    sm->pub.skip_input_data = SkipInput;
    sm->pub.resync_to_restart = jpeg_resync_to_restart;
    sm->pub.term_source = TermSource;
    sm->pub.bytes_in_buffer = 0;
    sm->pub.next_input_byte = nullptr;
    cinfo.src = &sm->pub;
    jpeg_read_header(&cinfo, TRUE);
    job.info.width = (int)cinfo.image_width;
    job.info.height = (int)cinfo.image_height;
    job.info.bits = 8 * cinfo.num_components;
    if (cinfo.saw_JFIF_marker && (cinfo.density_unit == 1 || cinfo.density_unit == 2) &&
        cinfo.X_density && cinfo.Y_density) {
        double f = cinfo.density_unit == 2 ? 2.54 : 1.0;
        job.info.res.x = cinfo.X_density * f;
        job.info.res.y = cinfo.Y_density * f;
    } else {
        job.info.res.x = job.info.res.y = 0; // unknown: the caller looks at EXIF
    }
    // Sequential Huffman-coded grey or colour images: a band decoder skips the rows above
    // its band by their entropy decoding alone. (A progressive file would decode every
    // scan of the whole image in each band; CMYK is rare and stays on one thread.)
    job.bandable = !cinfo.progressive_mode && !cinfo.arith_code &&
                   (cinfo.num_components == 1 || cinfo.num_components == 3) &&
                   cinfo.jpeg_color_space != JCS_CMYK && cinfo.jpeg_color_space != JCS_YCCK;
    if (job.headerOnly) {
        job.holdsImage = HoldsItsImage(cinfo, *sm);
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    if (!CheckImageSize(cinfo.image_width, cinfo.image_height) || !HoldsItsImage(cinfo, *sm)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const int comps = cinfo.output_components;
    if ((cmyk && comps != 4) || (!cmyk && comps != 3))
        ERREXIT(&cinfo, JERR_BAD_J_COLORSPACE);
    const bool band = job.y1 != 0;
    if (band ? cinfo.output_width != (unsigned)job.sink->Width() || cinfo.output_height != (unsigned)job.sink->Height()
             : !job.sink->Init(cinfo.output_width, cinfo.output_height, job.wantBits)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Adobe writes CMYK inverted (255 = no ink); others store ink amounts
    const bool inverted = cinfo.saw_Adobe_marker;
    uint8_t *row = rowStore.data();
    uint8_t *rgb = row + (size_t)cinfo.output_width * 4;
    const unsigned H = cinfo.output_height, W = cinfo.output_width;
    const unsigned first = band ? job.y0 : 0, end = band ? std::min(job.y1, H) : H;
    if (first > 0)
        jpeg_skip_scanlines(&cinfo, first);
    // 8-bit RGB rows go straight into the caller's block
    const bool straight = !cmyk && !job.sink->Is16();
    while (cinfo.output_scanline < end) {
        unsigned y = cinfo.output_scanline;
        uint8_t *into = straight ? job.sink->Row((int)y) : cmyk ? row : rgb;
        JSAMPROW rows[1] = {into};
        jpeg_read_scanlines(&cinfo, rows, 1);
        if (straight) {
            if (job.report && ((y - first) & 63) == 0)
                ReportProgress(y - first, end - first);
            continue;
        }
        if (cmyk) {
            for (unsigned x = 0; x < W; x++) {
                const uint8_t *p = row + x * 4;
                int k = inverted ? p[3] : 255 - p[3];
                for (int c = 0; c < 3; c++) {
                    int v = inverted ? p[c] : 255 - p[c];
                    rgb[x * 3 + c] = (uint8_t)((v * k + 127) / 255);
                }
            }
        }
        job.sink->PutRow8((int)y, rgb);
        if (job.report && ((y - first) & 63) == 0)
            ReportProgress(y - first, end - first);
    }
    if (end < H)
        jpeg_abort_decompress(&cinfo); // a band above the last: the rest is another's
    else
        jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (job.report)
        ReportProgress(1, 1);
    return true;
}

} // namespace

// The header's values; with bandable, also whether the rows can be decoded in bands, and
// false when the data after the header is too short for the image (reason set).
static bool JpegHeader(Source &s, ImageInfo &info, bool *bandable = nullptr)
{
    uint64_t start = s.Tell();
    std::unique_ptr<SourceMgr> sm(new SourceMgr);
    sm->src = &s;
    DecodeJob job{};
    job.src = &s;
    job.headerOnly = true;
    std::vector<uint8_t> none;
    if (!Decode(job, sm.get(), none))
        return false;
    info = job.info;
    if (bandable) {
        *bandable = job.bandable;
        if (!job.holdsImage)
            return false;
    }
    if (info.res.x <= 0 || info.res.y <= 0) {
        info.res = Resolution();
        ExifData exif;
        Bytes block;
        s.Seek(start);
        if (GetJPGExifBlock(s, block) && ParseExifBlock(block.data(), block.size(), exif))
            ExifResolution(exif, info.res);
    }
    return true;
}

bool GetJPGDims(Source &s, ImageInfo &info) { return JpegHeader(s, info); }

// The first rows of each band when n threads decode h rows: the first band starts at once,
// the others skip the rows above them, which costs about a share e of decoding them. With
// band k starting at s(k), the bands end together when s(k+1) = c + (1 - e) s(k) and
// s(n) = h; the starts are rounded to 16 rows, a whole row of blocks.
static std::vector<unsigned> BandStarts(unsigned h, int n)
{
    const double e = 0.5;
    const double c = h * e / (1 - std::pow(1 - e, n));
    std::vector<unsigned> starts(n + 1, h);
    double at = 0;
    for (int k = 0; k < n; k++) {
        starts[k] = std::min(h, (unsigned)at / 16 * 16);
        at = c + (1 - e) * at;
    }
    starts[0] = 0;
    return starts;
}

uint8_t *ReadJPG(Source &s, int *w, int *h, int bitsPerPixel)
{
    uint64_t start = s.Tell();
    ImageInfo info;
    bool bandable = false;
    if (!JpegHeader(s, info, &bandable))
        return nullptr;
    if (!CheckImageSize((uint64_t)info.width, (uint64_t)info.height))
        return nullptr;
    if (!s.Seek(start))
        return nullptr;
    PixelSink sink;
    // A large sequential file is decoded in bands of rows on several threads, each band
    // by a decoder of its own over another source on the same bytes (the image is the
    // same as one decoder makes of it). Up to 8 bands: beyond, skipping dominates.
    int bands = bandable ? std::min({CoreCount(), 8, info.height / 256}) : 1;
    std::vector<std::unique_ptr<Source>> sources(std::max(bands, 1));
    for (int k = 1; k < bands; k++) {
        sources[k].reset(s.Clone());
        if (!sources[k])
            bands = 1; // a source that cannot be opened again: one decoder
    }
    if (bands >= 2 && sink.Init((uint64_t)info.width, (uint64_t)info.height, bitsPerPixel)) {
        const std::vector<unsigned> starts = BandStarts((unsigned)info.height, bands);
        std::vector<std::string> reasons(bands);
        std::atomic<bool> failed{false};
        RunOnCores(bands, [&](int k) {
            Source *src = k ? sources[k].get() : &s;
            std::unique_ptr<SourceMgr> sm(new (std::nothrow) SourceMgr);
            std::vector<uint8_t> rowStore;
            try {
                rowStore.resize((size_t)info.width * 7);
            } catch (const std::bad_alloc &) {
                sm.reset();
            }
            DecodeJob job{};
            job.wantBits = bitsPerPixel;
            job.sink = &sink;
            job.y0 = starts[k];
            job.y1 = starts[k + 1];
            job.report = k == 0;
            bool ok = src && sm && src->Seek(start) && job.y0 < job.y1;
            if (ok) {
                sm->src = src;
                job.src = src;
                ok = Decode(job, sm.get(), rowStore);
            }
            if (!ok && starts[k] < starts[k + 1]) {
                reasons[k] = LastError();
                failed = true;
            }
        });
        for (const std::string &why : reasons)
            if (!why.empty()) {
                SetError("%s", why.c_str());
                break;
            }
        return failed ? nullptr : sink.Detach(w, h);
    }
    std::unique_ptr<SourceMgr> sm(new SourceMgr);
    sm->src = &s;
    std::vector<uint8_t> rowStore((size_t)info.width * 7);
    DecodeJob job{};
    job.src = &s;
    job.wantBits = bitsPerPixel;
    job.sink = &sink;
    if (!Decode(job, sm.get(), rowStore))
        return nullptr;
    return sink.Detach(w, h);
}

// ---------------------------------------------------------------- writing
namespace {

bool Encode(j_compress_ptr cinfo, ErrorMgr &err, DestMgr *dm, const uint8_t *px, int w, int h,
            int bits, size_t stride, int quality, const Resolution *res, uint8_t *row,
            const std::vector<JpegMarker> &markers)
{
    volatile bool created = false;
    if (setjmp(err.jump)) {
        SetError("JPEG: %s", err.message);
        if (created)
            jpeg_destroy_compress(cinfo);
        return false;
    }
    jpeg_create_compress(cinfo);
    created = true;
    dm->pub.init_destination = InitDest;
    dm->pub.empty_output_buffer = EmptyOutput;
    dm->pub.term_destination = TermDest;
    cinfo->dest = &dm->pub;
    cinfo->image_width = (JDIMENSION)w;
    cinfo->image_height = (JDIMENSION)h;
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    if (quality < 1)
        quality = 1;
    if (quality > 100)
        quality = 100;
    jpeg_set_quality(cinfo, quality, TRUE);
    cinfo->optimize_coding = TRUE;
    if (quality >= 90) { // full chroma resolution at high qualities
        for (int c = 0; c < 3; c++)
            cinfo->comp_info[c].h_samp_factor = cinfo->comp_info[c].v_samp_factor = 1;
    }
    if (res && res->x >= 1 && res->y >= 1 && res->x <= 65535 && res->y <= 65535) {
        cinfo->density_unit = 1;
        cinfo->X_density = (UINT16)std::lround(res->x);
        cinfo->Y_density = (UINT16)std::lround(res->y);
    }
    jpeg_start_compress(cinfo, TRUE);
    for (size_t i = 0; i < markers.size(); i++) {
        if (markers[i].data.size() <= 65533)
            jpeg_write_marker(cinfo, markers[i].code, markers[i].data.data(),
                              (unsigned)markers[i].data.size());
    }
    for (int y = 0; y < h; y++) {
        const uint8_t *src = px + (size_t)y * stride;
        if (bits == 24) {
            memcpy(row, src, (size_t)w * 3);
        } else {
            for (size_t i = 0; i < (size_t)w * 3; i++)
                row[i] = To8(LoadU16(src + i * 2));
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(cinfo, rows, 1);
        if ((y & 63) == 0)
            ReportProgress(y, h);
    }
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    return true;
}

} // namespace

bool WriteJPG(Dest &d, const void *pixels, int w, int h, int bitsPerPixel, int rowBytes,
              int quality, const Resolution *res)
{
    struct Consume { ~Consume() { ClearOutputMetadata(); } } consume; // one write only
    if (!pixels || (bitsPerPixel != 24 && bitsPerPixel != 48)) {
        SetError("JPEG output needs 24 or 48 bits per pixel");
        return false;
    }
    if (!CheckImageSize((uint64_t)(w > 0 ? w : 0), (uint64_t)(h > 0 ? h : 0)))
        return false;
    if (w > 65500 || h > 65500) {
        SetError("JPEG files hold at most 65500 x 65500 pixels");
        return false;
    }
    // the kept markers, then the profile in chunks of at most 65519 bytes (a JPEG
    // carries at most 255 of them; a larger profile is left out)
    std::vector<JpegMarker> markers = OutputJPGMarkers();
    const Bytes &icc = OutputICCProfile();
    const size_t per = 65533 - 14;
    size_t chunks = (icc.size() + per - 1) / per;
    if (chunks <= 255) {
        for (size_t i = 0; i < chunks; i++) {
            size_t n = std::min(per, icc.size() - i * per);
            JpegMarker m;
            m.code = JPEG_APP0 + 2;
            m.data.assign((const uint8_t *)"ICC_PROFILE", (const uint8_t *)"ICC_PROFILE" + 12);
            m.data.push_back((uint8_t)(i + 1));
            m.data.push_back((uint8_t)chunks);
            m.data.insert(m.data.end(), icc.begin() + i * per, icc.begin() + i * per + n);
            markers.push_back(std::move(m));
        }
    }
    if (!d.Begin())
        return false;
    jpeg_compress_struct cinfo;
    ErrorMgr err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.emit_message = EmitMessage;
    std::unique_ptr<DestMgr> dm(new DestMgr);
    dm->dst = &d;
    std::vector<uint8_t> row((size_t)w * 3);
    size_t stride = CallerStride(rowBytes, (size_t)w * (bitsPerPixel / 8));
    if (!Encode(&cinfo, err, dm.get(), (const uint8_t *)pixels, w, h, bitsPerPixel, stride,
                quality, res, row.data(), markers)) {
        d.Abandon();
        return false;
    }
    ReportProgress(h, h);
    return d.Commit();
}

} // namespace qvi
