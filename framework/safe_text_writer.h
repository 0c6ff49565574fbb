// Writing a user's text file (settings, presets, dialog state, logs) without ever leaving it
// half written: the lines go to a temporary file in the target's folder, which replaces the
// target only when everything was written. A failed write leaves the old file as it was and
// shows "Unable to save the file\n<path>".
//
//   SafeTextWriter w(path);
//   if (!w.IsOpen())
//       return w.Commit();          // reports the failure, returns false
//   w.Line("Tag");  w.Number(3);
//   return w.Commit();              // true when the target now holds every line
//
// The temporary file and the replacing follow the rule of every writer of user files
// (imaging/user_files.h): a short fixed-length name in the target's folder, and a target
// that is read-only or a folder is never replaced. The writer is used on one
// thread; a writer that is destroyed without Commit removes its temporary file and leaves
// the target alone.
#pragma once
#include <stdio.h>
#include <string>

class SafeTextWriter {
public:
    // Creates the temporary file beside path; IsOpen tells whether that worked.
    explicit SafeTextWriter(const char *path);
    ~SafeTextWriter();
    SafeTextWriter(const SafeTextWriter &) = delete;
    SafeTextWriter &operator=(const SafeTextWriter &) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // text followed by "\n"
    void Line(const char *text);
    // value as "%d\n"
    void Number(int value);
    // Closes the file and puts it in the target's place: true when the target now holds
    // everything written. On failure the target is left as it was and the failure reported
    // (unless report is false: the caller reports it in its own words).
    bool Commit(bool report = true);

private:
    std::string path_, temp_;
    FILE *file_ = nullptr;
    bool failed_ = false;
    bool committed_ = false;
};
