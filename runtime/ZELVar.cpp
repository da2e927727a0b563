// What an empty handle does when it is dereferenced.
#include "ZELVar.h"

#include <cstdio>
#include <cstdlib>

void ThrowErrorNullVar(const char* handleType)
{
    std::fprintf(stderr, "fatal: dereferenced an empty %s_var handle\n", handleType ? handleType : "");
    std::abort();
}
