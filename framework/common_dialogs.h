// The system's open and save file dialogs and colour dialogs as the framework uses them,
// owned by the filter window.
#pragma once
#include <windows.h>

// The open-file dialog: explorer style, owned by the filter window while previews run,
// with the caller's flags less the hook and template flags. fileBuffer holds the proposed
// name and receives the chosen path. Output pointers may be null; filterIndex starts at
// its value (1 when null) and receives the chosen index. 0 when the user chose a file; the
// common-dialog error code, or -1 when the user cancelled.
int ShowOpenFileDialog(DWORD flags, char *fileBuffer, DWORD fileBufferSize, WORD *fileOffset,
                       WORD *extensionOffset, char *titleBuffer, DWORD titleBufferSize, const char *filter,
                       char *customFilter, DWORD customFilterSize, DWORD *filterIndex, const char *initialFolder,
                       const char *dialogTitle, const char *defaultExtension, DWORD *flagsOut);
// The same for saving (multiple selection is not offered).
int ShowSaveFileDialog(DWORD flags, char *fileBuffer, DWORD fileBufferSize, WORD *fileOffset,
                       WORD *extensionOffset, char *titleBuffer, DWORD titleBufferSize, const char *filter,
                       char *customFilter, DWORD customFilterSize, DWORD *filterIndex, const char *initialFolder,
                       const char *dialogTitle, const char *defaultExtension, DWORD *flagsOut);

// The system colour dialog, fully open, starting at initialColour, with 16 custom colours
// kept for the process and, when given, its own title. The chosen colour, -1 on Cancel.
int ChooseColorSimple(COLORREF initialColour, const char *title = nullptr);
// The colour dialog for colour control `control` with a "Preview" check box (German
// "Vorschau") when previewSwitchControl is above 0: while it is ticked every colour typed in
// the red, green and blue fields becomes the control's value and the preview is rendered.
// Texts in English, or German for language 1. The chosen colour, or -1 on Cancel with the
// control given its initial colour back.
int ChooseColorWithPreview(int control, COLORREF initialColour, int previewSwitchControl, int language);
