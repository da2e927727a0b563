// What zelxmltrace --version prints.
#pragma once

#include <string>

// "zelxmltrace (ZELXMLDebug) VERSION" and the libxml2 and libxslt versions the toolkit
// runs on (the libraries loaded, not the headers it was built with), one line each.
std::string ZELTraceToolVersion();
