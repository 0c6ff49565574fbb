/* Writes the three RGB working-space profiles that the programs carry as resources,
 * built with Little CMS from the standard primaries, white points and tone curves.
 * Usage: make_profiles <output folder> */
#include <lcms2.h>
#include <stdio.h>
#include <string.h>

/* Builds one profile whose three channels share the same curve, labels it and saves it under the
   folder. Returns 0 when the profile cannot be created or saved. The curve stays the caller's:
   main frees it after the last call. */
static int Write(const char *folder, const char *file, const char *description,
                 cmsCIExyY white, cmsCIExyYTRIPLE primaries, cmsToneCurve *curve)
{
    char path[4096];
    cmsToneCurve *curves[3] = {curve, curve, curve};
    cmsHPROFILE h = cmsCreateRGBProfile(&white, &primaries, curves);
    if (!h)
        return 0;
    /* The library creates RGB profiles as version 4; lowering the version before the tags are
       written makes it pick the version 2 text types for them. */
    cmsSetProfileVersion(h, 2.1);
    cmsMLU *desc = cmsMLUalloc(NULL, 1);
    cmsMLU *copy = cmsMLUalloc(NULL, 1);
    cmsMLUsetASCII(desc, "en", "US", description);
    cmsMLUsetASCII(copy, "en", "US", "No copyright, use freely");
    cmsWriteTag(h, cmsSigProfileDescriptionTag, desc);
    cmsWriteTag(h, cmsSigCopyrightTag, copy);
    snprintf(path, sizeof path, "%s/%s", folder, file);
    int ok = cmsSaveProfileToFile(h, path);
    cmsMLUfree(desc);
    cmsMLUfree(copy);
    cmsCloseProfile(h);
    return ok;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_profiles <output folder>\n");
        return 2;
    }
    const cmsCIExyY d65 = {0.3127, 0.3290, 1.0};
    const cmsCIExyY d50 = {0.3457, 0.3585, 1.0};
    const cmsCIExyYTRIPLE srgb = {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    const cmsCIExyYTRIPLE adobe = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    const cmsCIExyYTRIPLE romm = {{0.7347, 0.2653, 1.0}, {0.1596, 0.8404, 1.0}, {0.0366, 0.0001, 1.0}};
    /* the sRGB curve: linear below 0.04045, a 2.4 power above */
    const cmsFloat64Number srgbCurve[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    /* Type 4 takes the exponent, then a, b, c and d: (a*x + b)^2.4 from d upwards, c*x below. Both
       pieces give about 0.00313 at x = 0.04045, so the curve has no step there. */
    cmsToneCurve *srgbTrc = cmsBuildParametricToneCurve(NULL, 4, srgbCurve);
    cmsToneCurve *adobeTrc = cmsBuildGamma(NULL, 563.0 / 256.0);
    cmsToneCurve *rommTrc = cmsBuildGamma(NULL, 1.8);
    /* Evaluation stops at the first failure: nothing is written unless all three curves exist, and
       files written before a failed one stay in the folder. */
    int ok = srgbTrc && adobeTrc && rommTrc
          && Write(argv[1], "srgb.icm", "sRGB", d65, srgb, srgbTrc)
          && Write(argv[1], "adobergb.icc", "Adobe RGB (1998)", d65, adobe, adobeTrc)
          && Write(argv[1], "prophotorgb.icm", "ProPhoto RGB", d50, romm, rommTrc);
    cmsFreeToneCurve(srgbTrc);
    cmsFreeToneCurve(adobeTrc);
    cmsFreeToneCurve(rommTrc);
    if (!ok) {
        fprintf(stderr, "make_profiles: cannot write the profiles to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
