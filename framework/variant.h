// The build variant of the framework and host, chosen by compile definitions of the variant
// libraries (framework/CMakeLists.txt):
//   QV_CONTROL_SLOTS=400  control slots 0..399, skins, a modeless filter window with the
//                         framework's own message loop and key events;
//   QV_CONTROL_SLOTS=256  control slots 0..255, no skins, the filter window runs as a modal
//                         dialog box (the system's dialog loop, no key events);
//   QV_EDITION_LIGHTROOM  (host variants only) the Lightroom edition; absent: standalone.
// Code shared by both builds (qv_core) must not include this header.
#pragma once

#ifndef QV_CONTROL_SLOTS
#error "framework/variant.h belongs to the variant libraries: QV_CONTROL_SLOTS is not defined"
#endif

#if QV_CONTROL_SLOTS == 400
#define QV_HAS_SKINS 1
#define QV_MODAL_FILTER_WINDOW 0
#elif QV_CONTROL_SLOTS == 256
#define QV_HAS_SKINS 0
#define QV_MODAL_FILTER_WINDOW 1
#else
#error "QV_CONTROL_SLOTS must be 400 or 256"
#endif

enum {
    CONTROL_SLOTS = QV_CONTROL_SLOTS,
    // The fixed slots of the 256-slot build are those of the 400-slot build minus this.
    FIXED_SLOT_SHIFT = 400 - QV_CONTROL_SLOTS,
};
