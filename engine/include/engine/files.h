#pragma once
// Sequential files by number, as the program's language opens them:
//
//     int f = FreeFile();
//     OpenForOutput(path, f);  Write(f, text);  Close(f);
//     OpenForInput(path, f);   std::string s = Input(f, 5);  Close(f);
//     Kill(path);
//
// Output goes to a temporary file `.NAME.~XXXXXX` in the target's folder;
// Close flushes it, syncs it to the disk and renames it over the target, so
// the target holds either its old contents or all of the new ones, never
// half. Once a write has failed the file is lost: its Close (or CloseAll)
// removes the temporary file, leaves the target as it was and raises the
// write's error again. A file still open when the program ends (or at End)
// is closed the same way. The target is kept as the user set it: a symbolic
// link is written through (also a dangling one) and stays a link, the new
// file keeps the old one's mode (and owner and group where allowed), and a
// file this process may not write (read-only) is refused at the open.
//
// Input reads only regular files (a FIFO, a folder or a device is refused
// at once, never waited on) and never more than the file holds.
//
// Errors (RuntimeError, the only exception these functions raise): 52 a
// number that is not open or out of range, 54 a read from an output file or a
// write to an input file, 55 a number already open, 53 a missing file to read
// or delete, 62 a read past the end, 75 a file or folder that cannot be
// opened, written or deleted, 76 a folder that does not exist, 61 a full disk
// (or a file grown past the size allowed), 57 another failure of the disk,
// 7 out of memory.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

constexpr int MaxFileNumber = 255;

int FreeFile();
void OpenForOutput(const std::string& path, int number);
void OpenForInput(const std::string& path, int number);
// Writes the text as it is, with no line end (Print #n, text;).
void Write(int number, std::string_view text);
// The next `count` bytes (Input$(count, #n)); 62 when fewer are left.
std::string Input(int number, size_t count);
bool Eof(int number);
void Close(int number);
// Closes an output file without replacing anything: its temporary file is
// removed and the target stays as it was (for a text that cannot be
// finished). An input file is simply closed.
void Abandon(int number);
void CloseAll();
void Kill(const std::string& path);

// `directory` and `name` joined with one '/', also when the directory is the
// root folder or already ends with '/'.
std::string JoinPath(std::string_view directory, std::string_view name);

} // namespace engine
