#include "framework/safe_text_writer.h"
#include "framework/messages.h"
#include "framework/utilities.h"

#include <string.h>
#include <windows.h>

bool FolderForTemporaryFile(const char *path, char *out)
{
    if (GetFolderOfPath(path, out, MAX_PATH))
        return true;
    if (strchr(path, '\\'))
        return false;   // a folder that does not fit
    strcpy(out, ".");
    return true;
}

SafeTextWriter::SafeTextWriter(const char *path) : path_(path ? path : "")
{
    char folder[MAX_PATH];
    if (path_.empty() || !FolderForTemporaryFile(path_.c_str(), folder))
        return;
    char temp[MAX_PATH];
    if (!GetTempFileNameA(folder, "qv", 0, temp))
        return;
    temp_ = temp;
    file_ = fopen(temp, "w");
    if (!file_)
        DeleteFileA(temp);
}

SafeTextWriter::~SafeTextWriter()
{
    if (file_)
        fclose(file_);
    if (!temp_.empty() && !committed_)
        DeleteFileA(temp_.c_str());
}

void SafeTextWriter::Line(const char *text)
{
    if (file_ && fprintf(file_, "%s\n", text) < 0)
        failed_ = true;
}

void SafeTextWriter::Number(int value)
{
    if (file_ && fprintf(file_, "%d\n", value) < 0)
        failed_ = true;
}

bool SafeTextWriter::Commit()
{
    bool ok = file_ != nullptr && !failed_;
    if (file_) {
        if (fflush(file_) != 0 || ferror(file_))
            ok = false;
        if (fclose(file_) != 0)
            ok = false;
        file_ = nullptr;
    }
    // a read-only file is not replaced (the system's rename would not refuse it everywhere)
    DWORD attributes = GetFileAttributesA(path_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        ok = false;
    if (ok && !MoveFileExA(temp_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ok = false;
    committed_ = ok;
    if (!ok)
        ShowErrorBox("Unable to save the file\n%s", path_.c_str());
    return ok;
}
