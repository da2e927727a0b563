// One row of the module's registration table, as data.
#pragma once

#include <cstddef>

#include "ZELDictionary.h"

struct ZELRegistrationRow {
    ZELDescriptorFunction implementation;       // null for a local interface's descriptor row
    ZELDescriptorFunction interfaceDescriptor;  // the interface's (or the class object tie's) descriptor
    const IID& (*iid)();                        // descriptor rows only
    ZELCreateFunction create;                   // null for descriptor rows
    const char* name;                           // the creation function's exported name, or the interface's
};

// The rows in registration order.
const ZELRegistrationRow* ZELDebugRegistrationRows(size_t& count);
