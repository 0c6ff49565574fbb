// Message boxes: task-modal, owned by the filter window while previews run.
#pragma once

int ShowMessageBox(unsigned flags, const char *caption, const char *format, ...);
int ShowInfoBox(const char *format, ...);
int ShowErrorBox(const char *format, ...);
int AskYesNo(const char *format, ...);
