// The toolkit's version and the versions of the XML libraries it runs on.
#include "ZELXMLVersion.h"

#include <libxml/parser.h>
#include <libxslt/xslt.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Both libraries say their version as one number, MAJOR * 10000 + MINOR * 100 + PATCH.
std::string Dotted(long number)
{
    char text[40];
    std::snprintf(text, sizeof text, "%ld.%ld.%ld", number / 10000, number / 100 % 100, number % 100);
    return text;
}

}  // namespace

const char* ZELXMLToolkitVersion() { return ZEL_PROJECT_VERSION; }

const char* ZELXMLLibxml2Version()
{
    static const std::string version = Dotted(std::strtol(xmlParserVersion, nullptr, 10));
    return version.c_str();
}

const char* ZELXMLLibxsltVersion()
{
    static const std::string version = Dotted(xsltLibxsltVersion);
    return version.c_str();
}
