// The text of zelxmltrace --version.
#include "ZELTraceToolVersion.h"

#include "ZELXMLVersion.h"

// Builds the whole version text in one expression, final line break included.
std::string ZELTraceToolVersion()
{
    // Starting from a std::string makes each + join text.
    return std::string("zelxmltrace (ZELXMLDebug) ") + ZELXMLToolkitVersion() + "\nlibxml2 " + ZELXMLLibxml2Version() +
           "\nlibxslt " + ZELXMLLibxsltVersion() + "\n";
}
