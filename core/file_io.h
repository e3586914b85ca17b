// Whole-file reading and crash-safe replacing of files.
#pragma once

#include "core/status.h"

#include <cstddef>
#include <string>

namespace file_io {

// "„name“" as shown in every message about a file.
std::string quotedName(const std::string& path);

// Reads the whole file as bytes. A file of more than `maxBytes` is refused
// before anything is read, with a message that names it and its size, so a
// wrong or broken file of any size costs neither time nor memory.
Status readAll(const std::string& path, std::string& bytes, std::size_t maxBytes);
// The same into `buffer`, whose first `size` bytes are then the file's. The
// buffer keeps its storage and only grows, so a buffer kept for reading the
// same kind of file again is neither allocated nor cleared again.
Status readAllInto(const std::string& path, std::string& buffer, std::size_t& size,
                   std::size_t maxBytes);

// A buffer for readAllInto kept on the calling thread between reads of the
// same kind of file (no allocation, no clearing, no fresh pages each time).
std::string& keptReadBuffer();
// Gives the calling thread's kept buffer back when it holds more than a few
// KB: called when the program waits for the user, so that a large file read
// once does not stay resident for the rest of the run.
void giveBackKeptReadBuffer();

// "52.428.800 Bytes", as sizes are written in messages.
std::string byteCountText(unsigned long long bytes);

// Writes the bytes into a new file of a unique name beside the target
// ("<name>.neu-XXXXXX", created fresh, never through a link), flushes it to
// the disk and only then renames it over the target, and flushes the
// directory. A target that is a link to a file is replaced behind the link
// (the link stays); the new file keeps the old one's mode, and its owner and
// group where the process may set them. A target that is not writable is
// refused. Temporary files of the target left by an earlier save that did not
// end are removed. On any failure the target is untouched and the temporary
// file is removed.
Status replaceAtomically(const std::string& path, const std::string& bytes);

// Appends the bytes and flushes them (used for files that grow line by line).
Status append(const std::string& path, const std::string& bytes);

// Removes a file; a file that is not there is no error.
Status remove(const std::string& path);

bool exists(const std::string& path);

enum class DirectoryState { Usable, NotReadable, NotWritable };
// Whether files can be listed, read and created in `dir` (tried for real:
// file modes alone do not tell, e.g. on a read-only file system).
DirectoryState checkDirectory(const std::string& dir, std::string* reason = nullptr);

// The working directory followed by the separator and the name.
std::string workingPath(const std::string& name);

// German text for an operating-system error number.
std::string errorText(int error);

} // namespace file_io
