// Message boxes: task-modal, owned by the filter window while previews run (no owner during
// a final render or batch). The text is formatted like printf into 1,024 bytes (cut at 1,023
// characters) and then expanded (ExpandText); so is the caption.
#pragma once

// The caption and flags given; the system's answer.
int ShowMessageBox(unsigned flags, const char *caption, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
// Information icon and OK, the product title as caption.
int ShowInfoBox(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Error icon and OK, the caption "Error".
int ShowErrorBox(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Question icon with Yes and No, the product title as caption: IDYES or IDNO.
int AskYesNo(const char *format, ...) __attribute__((format(printf, 1, 2)));
