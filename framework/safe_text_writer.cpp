/*
 * Collects lines in a temporary file that takes the target's place at Commit. A failed print is
 * only remembered in failed_, so callers learn of it at Commit, not at each line.
 */
#include "framework/safe_text_writer.h"
#include "framework/messages.h"
#include "imaging/user_files.h"

SafeTextWriter::SafeTextWriter(const char *path) : path_(path ? path : "")
{
    char temp[userfile::kMaxPathChars + 1];
    file_ = userfile::CreateTemp(path_.c_str(), "w", temp, sizeof temp);
    temp_ = temp;
}

SafeTextWriter::~SafeTextWriter()
{
    if (file_)
        fclose(file_);
    if (!committed_)
        userfile::Discard(temp_.c_str());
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

bool SafeTextWriter::Commit(bool report)
{
    FILE *f = file_;
    file_ = nullptr;
    // file_ is cleared beforehand because Replace takes over the stream; the destructor would
    // otherwise close it again.
    bool ok = userfile::Replace(f, temp_.c_str(), path_.c_str(), f != nullptr && !failed_);
    committed_ = ok;
    if (!ok && report)
        ShowErrorBox("Unable to save the file\n%s", path_.c_str());
    return ok;
}
