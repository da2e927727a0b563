// Whether two of zelxmltrace's files are one: by the file a path resolves to, whether
// it exists yet or not (symbolic links followed, "." and ".." and the directories'
// own links resolved), or, for two that exist, by device and inode (hard links). A
// device or a pipe (/dev/null, /dev/stdout) is no file whose content could be lost,
// and is the same as nothing.
#pragma once

#include <string>

bool ZELSameFile(const std::string& a, const std::string& b);
