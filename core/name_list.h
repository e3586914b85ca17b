// Files that hold a count and then that many names, one quoted name per line
// (the reference list of clubs and the names of the user leagues).
#pragma once

#include "core/status.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads the count into `count` and the names into `names`. On a failure
// `names` holds the names read before the fault. A negative count is refused;
// `line` gets the line of the count, for the callers' own range messages.
Status ParseNameList(std::string_view bytes, const std::string& file, std::int16_t& count,
                     std::vector<std::string>& names, int* line = nullptr);
