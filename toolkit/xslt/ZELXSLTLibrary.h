// libxslt and libexslt, set up once per process for the toolkit.
//
// Initialize (idempotent, safe under concurrent first use) initialises libxml2's
// parser and libxslt, registers libexslt's extension functions and elements (common,
// math, sets, functions, strings, dates and times, dynamic), and installs two
// process-wide hooks of libxslt:
// - its generic error function, which hands each message to the ZELXSLTOperation on
//   the calling thread, and anything reported outside one to the function installed
//   before;
// - its document loader (imports, includes, document()), which loads through the
//   calling thread's operation, and outside one as libxslt's own loader does.
// Code elsewhere in the process should leave both hooks in place.
#pragma once

class ZELXSLTLibrary {
public:
    static void Initialize();

    ZELXSLTLibrary() = delete;
};
