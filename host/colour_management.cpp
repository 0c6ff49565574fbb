/*
 * Converts 8-bit RGB pixels between colour profiles with Little CMS, which is loaded on first use
 * and called through a table of function pointers. TransformForDisplay and GetProfileDescription
 * call LoadLcms themselves, so their callers need no set-up. Once LoadLcms has returned, gLcms is
 * either wholly bound or wholly zero, and its module handle serves as the loaded flag. Profiles
 * and transforms live only within one call; the library stays until UnloadLcms.
 */
#include "host/colour_management.h"
#include "framework/messages.h"
#include "imaging/beside_program.h"

// Keeps the register keyword, which C++17 no longer accepts, out of the Little CMS header.
#define CMS_NO_REGISTER_KEYWORD 1
#include <lcms2.h>
#include <string.h>

// The eight Little CMS entry points, bound by name.
static struct {
    HMODULE module;
    cmsHPROFILE (*OpenProfileFromMem)(const void *, cmsUInt32Number);
    cmsHPROFILE (*OpenProfileFromFile)(const char *, const char *);
    cmsHTRANSFORM (*CreateTransform)(cmsHPROFILE, cmsUInt32Number, cmsHPROFILE, cmsUInt32Number,
                                     cmsUInt32Number, cmsUInt32Number);
    cmsBool (*CloseProfile)(cmsHPROFILE);
    void (*DoTransform)(cmsHTRANSFORM, const void *, void *, cmsUInt32Number);
    void (*DeleteTransform)(cmsHTRANSFORM);
    cmsHPROFILE (*Create_sRGBProfile)(void);
    cmsUInt32Number (*GetProfileInfoASCII)(cmsHPROFILE, cmsInfoType, const char *, const char *, char *,
                                           cmsUInt32Number);
} gLcms;
static bool gLcmsMissingReported;

template <typename F>
static bool Bind(F &fn, const char *name)
{
    fn = (F)(void *)GetProcAddress(gLcms.module, name);
    return fn != nullptr;
}

int LoadLcms()
{
    if (gLcms.module)
        return 1;
    HMODULE m = LoadLibraryBesideProgram(LCMS_DLL);
    bool ok = m != nullptr;
    if (ok) {
        gLcms.module = m;
        // The chain stops at the first name that cannot be bound, so ok is true only when all the
        // pointers are set.
        ok = Bind(gLcms.OpenProfileFromMem, "cmsOpenProfileFromMem") &&
             Bind(gLcms.OpenProfileFromFile, "cmsOpenProfileFromFile") &&
             Bind(gLcms.CreateTransform, "cmsCreateTransform") &&
             Bind(gLcms.CloseProfile, "cmsCloseProfile") && Bind(gLcms.DoTransform, "cmsDoTransform") &&
             Bind(gLcms.DeleteTransform, "cmsDeleteTransform") &&
             Bind(gLcms.Create_sRGBProfile, "cmsCreate_sRGBProfile") &&
             Bind(gLcms.GetProfileInfoASCII, "cmsGetProfileInfoASCII");
        // A library lacking one entry point counts as not loaded. Clearing the table also clears
        // module, so the next call tries again instead of calling through a null pointer.
        if (!ok) {
            FreeLibrary(m);
            memset(&gLcms, 0, sizeof gLcms);
        }
    }
    // The message appears once per run; later failures only return 0. The flag lies outside gLcms,
    // so unloading does not reset it.
    if (!ok && !gLcmsMissingReported) {
        gLcmsMissingReported = true;
        ShowInfoBox("Could not load " LCMS_DLL ".");
    }
    return ok ? 1 : 0;
}

void UnloadLcms()
{
    if (gLcms.module)
        FreeLibrary(gLcms.module);
    memset(&gLcms, 0, sizeof gLcms);
}

int GetMonitorProfilePath(HWND window, char *path)
{
    path[0] = 0;
    HDC dc = GetDC(window);
    if (!dc)
        return 0;
    SetICMMode(dc, ICM_ON);
    // On input this is the capacity of path, which must therefore hold MAX_PATH characters.
    DWORD size = MAX_PATH;
    BOOL ok = GetICMProfileA(dc, &size, path);
    ReleaseDC(window, dc);
    if (!ok) {
        path[0] = 0;
        return 0;
    }
    path[MAX_PATH - 1] = 0;
    return path[0] != 0;
}

int GetProfileDescription(const void *profile, unsigned size, int info, char *out)
{
    // When this test fails, out is left as it was; after it, a failure leaves an empty string.
    if (!LoadLcms() || !profile || !out)
        return 0;
    out[0] = 0;
    cmsHPROFILE h = gLcms.OpenProfileFromMem(profile, size);
    if (!h)
        return 0;
    if (info < 0 || info > 3)
        info = 0;
    // The result is not looked at: 1 from this function means that the profile opened, not that it
    // holds this text.
    gLcms.GetProfileInfoASCII(h, (cmsInfoType)info, "en", "US", out, 256);
    gLcms.CloseProfile(h);
    return 1;
}

// The Color page lists the intents in the order Perceptual, Saturation, Relative and
// Absolute Colorimetric; Little CMS numbers them perceptual 0, relative 1, saturation 2,
// absolute 3.
static cmsUInt32Number LcmsIntent(int pageIntent)
{
    switch (pageIntent) {
    case 0: return INTENT_PERCEPTUAL;
    case 1: return INTENT_SATURATION;
    case 3: return INTENT_ABSOLUTE_COLORIMETRIC;
    default: return INTENT_RELATIVE_COLORIMETRIC;
    }
}

int TransformForDisplay(HWND window, const void *profile, unsigned size, int useMonitor, int intent,
                        int bpc, void *source, void *destination, int pixelCount)
{
    if (!LoadLcms() || !source)
        return 0;
    cmsHPROFILE in = profile ? gLcms.OpenProfileFromMem(profile, size) : gLcms.Create_sRGBProfile();
    cmsHPROFILE out = nullptr;
    // There is no fallback to sRGB here: without a usable monitor profile out stays null and the
    // call returns 0 with the pixels unconverted.
    if (useMonitor) {
        char path[MAX_PATH];
        if (GetMonitorProfilePath(window, path))
            out = gLcms.OpenProfileFromFile(path, "r");
    } else {
        out = gLcms.Create_sRGBProfile();
    }
    if (!in || !out) {
        if (in) gLcms.CloseProfile(in);
        if (out) gLcms.CloseProfile(out);
        return 0;
    }
    cmsHTRANSFORM t = gLcms.CreateTransform(in, TYPE_RGB_8, out, TYPE_RGB_8, LcmsIntent(intent),
                                            bpc ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0);
    // A finished transform no longer needs its profiles. Closing them before t is tested releases
    // them on success and failure alike.
    gLcms.CloseProfile(in);
    gLcms.CloseProfile(out);
    if (!t)
        return 0;
    // A pixel count of zero or less converts nothing but still gives 1.
    if (pixelCount > 0)
        gLcms.DoTransform(t, source, destination ? destination : source, (cmsUInt32Number)pixelCount);
    gLcms.DeleteTransform(t);
    return 1;
}

const void *LoadProfileResource(const char *name, unsigned *size)
{
    *size = 0;
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC r = FindResourceA(module, name, "PROFILE");
    if (!r)
        return nullptr;
    // An empty resource has size 0 and is treated like a missing one.
    DWORD n = SizeofResource(module, r);
    HGLOBAL g = n ? LoadResource(module, r) : nullptr;
    const void *p = g ? LockResource(g) : nullptr;
    if (p)
        *size = n;
    // The bytes belong to the program's module: the caller must neither free nor change them.
    return p;
}
