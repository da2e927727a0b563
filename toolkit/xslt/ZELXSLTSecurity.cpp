// The security preferences of one transformation.
#include "ZELXSLTSecurity.h"

#include <string>

#include "ZELXSLTOperation.h"
#include "common/ZELCallbackGuard.h"

namespace {

// Turns two permission flags into a libxslt security preferences object in which each forbidden
// kind of access has a callback that refuses it. The callbacks go through Refuse, which finds the
// running transformation with ZELXSLTOperation::Current() and records there what was asked for and
// which option forbids it. The object must outlive the transform context it is set on, since the
// context keeps only a pointer to it.
int Refuse(const char* what, const char* value, const char* option)
{
    ZELGuardCallback(
        [&] {
            if (ZELXSLTOperation* operation = ZELXSLTOperation::Current())
                operation->Refuse(std::string(what) + " '" + (value ? value : "") + "' is not allowed (" + option +
                                  " is false)");
        },
        &ZELNoteCallbackFailure);
    // Zero is libxslt's "no". It is also the answer when no operation is current: only the message
    // depends on one.
    return 0;
}

int RefuseFileWrite(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value)
{
    return Refuse("writing the file", value, "ZELAllowFileWrite");
}

int RefuseDirectory(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value)
{
    return Refuse("creating the directory", value, "ZELAllowFileWrite");
}

int RefuseNetworkRead(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value)
{
    return Refuse("reading", value, "ZELAllowNetwork");
}

int RefuseNetworkWrite(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value)
{
    return Refuse("writing", value, "ZELAllowNetwork");
}

}  // namespace

ZELXSLTSecurity::ZELXSLTSecurity(bool allowFileWrite, bool allowNetwork) : prefs_(xsltNewSecurityPrefs())
{
    if (!prefs_) return;
    // Only refusals are installed, because libxslt lets an access through when its preference has
    // no callback.
    if (!allowFileWrite) {
        xsltSetSecurityPrefs(prefs_, XSLT_SECPREF_WRITE_FILE, &RefuseFileWrite);
        xsltSetSecurityPrefs(prefs_, XSLT_SECPREF_CREATE_DIRECTORY, &RefuseDirectory);
    }
    if (!allowNetwork) {
        xsltSetSecurityPrefs(prefs_, XSLT_SECPREF_READ_NETWORK, &RefuseNetworkRead);
        xsltSetSecurityPrefs(prefs_, XSLT_SECPREF_WRITE_NETWORK, &RefuseNetworkWrite);
    }
}

ZELXSLTSecurity::~ZELXSLTSecurity()
{
    if (prefs_) xsltFreeSecurityPrefs(prefs_);
}
