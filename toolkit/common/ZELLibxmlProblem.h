// What one problem libxml2 reports means for the verdict of a parse: one rule for the
// document builder, the SAX reader and the pull reader, so that one document with one
// set of settings gets one verdict from all three.
//
//   Fatal      the document is not well-formed, cannot be decoded, or the parse cannot
//              go on (libxml2's fatal errors, running out of memory): fails every parse
//   Namespace  a namespace constraint is broken: fails a parse with namespaces
//   Validity   a validity constraint (of the DTD, or of a schema) is broken: a duplicate
//              enumeration token, an attribute default that is not a legal value, an
//              element declared twice, two ID attributes on one element type, an
//              undeclared entity where the DTD has parts that were not read, a system id
//              that is not a URI, ...; a non-validating parse reports it and goes on, a
//              validating one fails
//   Note       everything else: warnings, and errors after which libxml2 goes on as if
//              nothing happened (a predefined entity declared again, ...); decides nothing
//
// libxml2 raises validity problems at the level XML_ERR_ERROR whether or not it
// validates, from the DTD and validity modules, and a few from the parser itself.
#pragma once

#include <libxml/xmlerror.h>

enum class ZELLibxmlProblem { Note, Validity, Namespace, Fatal };

ZELLibxmlProblem ZELKindOfLibxmlProblem(int level, int domain, int code);

// The level a client's error handler hears a problem at: libxml2's own, but a warning
// for an undeclared entity where the DTD was not all read (a guess more than a finding,
// which libxml2 raises as an error).
int ZELReportedLevelOfLibxmlProblem(int level, int domain, int code);

// Whether a problem of that kind fails a parse with these settings.
inline bool ZELLibxmlProblemDecides(ZELLibxmlProblem kind, bool namespaces, bool validating)
{
    switch (kind) {
    case ZELLibxmlProblem::Fatal: return true;
    case ZELLibxmlProblem::Namespace: return namespaces;
    case ZELLibxmlProblem::Validity: return validating;
    case ZELLibxmlProblem::Note: return false;
    }
    return false;
}
