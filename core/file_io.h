// Whole-file reading and crash-safe replacing of files.
#pragma once

#include "core/status.h"

#include <string>

namespace file_io {

// "„name“" as shown in every message about a file.
std::string quotedName(const std::string& path);

// Reads the whole file as bytes.
Status readAll(const std::string& path, std::string& bytes);

// Writes the bytes beside the target, flushes them to the disk and only then
// puts them in place of the target. On any failure the target is untouched and
// the temporary file is removed.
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
