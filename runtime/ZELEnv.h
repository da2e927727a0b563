// Access to the process environment.
#pragma once

// The value of an environment variable as a narrow string, or null when unset.
const char* ZELGetEnv(const char* name);
