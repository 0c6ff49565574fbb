// Radiora's internal commands that the window code shares: the settings and log files, the
// mode layout and the language, and the path buffer every settings operation reads its path
// from (filled first by the caller).
#pragma once
#include <stddef.h>

#include "framework/filter_state.h"

enum { RADIORA_PATH_CHARS = 512 };   // the path buffer: 511 characters

// The path the next settings read or write uses.
char *RadioraPathBuffer();
// The Own Defaults preset path (255 characters; empty when none is set).
char *RadioraOwnDefaultsPath();

// RDCMD_WRITE_SETTINGS: the controls, the spot or colour table of the mode and the Own
// Defaults path into the file of the path buffer. 1 written, 0 not.
int WriteSettingsCommand(FilterState *state);
// RDCMD_READ_SETTINGS with value v (-12345: a silent load that keeps the mode and its
// layout). 1 read, 0 when the file cannot be opened.
int ReadSettingsCommand(FilterState *state, int v);
// The log file of the current image, "<logfiles folder>\<image file name>.rdp", into out.
// 0 when the path does not fit (the log is then skipped).
int BuildLogPath(char *out, size_t outSize);

// RDCMD_APPLY_MODE with the previous mode.
int ApplyModeLayout(FilterState *state, int previousMode);
// RDCMD_LOAD_LANGUAGE: the texts of the language combo, then the mode layout.
int LoadRadioraLanguage(FilterState *state);

// Language text n of the long-text table ("" when the table is not loaded).
const char *RadioraText(int n);
bool RadioraTextsLoaded();

// 0 when flag is 1, else 1; arrays re-allocated in between keep their contents (the array
// facility never discards on resize).
int KeepArraysOnResize(int flag);
// 1 when control n (or the preview, 251) has the keyboard focus.
int IsControlFocused(int n);
// The stored values of open image n back into the controls.
void PushImageSettings(int n);
// The slider tint of one control (visual styles off); fade also tints Fade 129.
void TintSlider(int n, bool fade);
