// The versions a program runs on: the toolkit's own, and those of the libxml2 and
// libxslt libraries it was loaded with (which may be newer than the headers it was
// built against).
#pragma once

// The project version this toolkit library was built as, "MAJOR.MINOR.PATCH".
const char* ZELXMLToolkitVersion();

// The libxml2 loaded in this process, "MAJOR.MINOR.PATCH" (e.g. "2.9.14").
const char* ZELXMLLibxml2Version();

// The libxslt loaded in this process, "MAJOR.MINOR.PATCH" (e.g. "1.1.35").
const char* ZELXMLLibxsltVersion();
