// The kind of a libxml2 problem (fatal, namespace, validity, note), shared by the three parsers' verdicts.
#include "ZELLibxmlProblem.h"

ZELLibxmlProblem ZELKindOfLibxmlProblem(int level, int domain, int code)
{
    if (level == XML_ERR_FATAL || code == XML_ERR_NO_MEMORY) return ZELLibxmlProblem::Fatal;
    if (level != XML_ERR_ERROR) return ZELLibxmlProblem::Note;
    switch (domain) {
    case XML_FROM_NAMESPACE:
        return ZELLibxmlProblem::Namespace;
    case XML_FROM_DTD:
    case XML_FROM_VALID:
    case XML_FROM_SCHEMASV:
    case XML_FROM_RELAXNGV:
        return ZELLibxmlProblem::Validity;
    case XML_FROM_PARSER:
        // A system literal that is no URI reference is an error of the XML errata, not of
        // well-formedness (libxml2 says as much); an undeclared entity in a document whose
        // DTD was not all read breaks only the validity constraint "Entity Declared".
        if (code == XML_ERR_INVALID_URI || code == XML_WAR_UNDECLARED_ENTITY) return ZELLibxmlProblem::Validity;
        return ZELLibxmlProblem::Note;
    default:
        return ZELLibxmlProblem::Note;
    }
}

int ZELReportedLevelOfLibxmlProblem(int level, int, int code)
{
    return code == XML_WAR_UNDECLARED_ENTITY ? XML_ERR_WARNING : level;
}
