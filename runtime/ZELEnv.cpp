// ZELGetEnv.
#include "ZELEnv.h"

#include <cstdlib>

// A null name gives null, since std::getenv needs a valid string.
const char* ZELGetEnv(const char* name) { return name ? std::getenv(name) : nullptr; }
