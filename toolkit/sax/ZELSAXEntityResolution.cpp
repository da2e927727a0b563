// Resolving an external resource: the client's resolver first, then a local file where allowed.
#include "ZELSAXEntityResolution.h"

#include "ZELError.h"

namespace {

// The message the failed open recorded as the last error, which is what the caller reports.
ZELUnicodeString LastErrorText(HRESULT hr)
{
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    if (!error) return "cannot be read";
    ZELUnicodeString text = error->GetMessageText();
    error->Release();
    return text;
}

}  // namespace

ZELSAXResolution::Outcome ZELSAXResolution::Resolve(ZELSAXExternalKind kind, const ZELUnicodeString& publicId,
                                                    const ZELUnicodeString& systemId, ZELSAXOpenedInput& input,
                                                    ZELUnicodeString& problem, HRESULT& clientFailure) const
{
    if (resolver) {
        ZELISAXInputSource_var source;
        HRESULT hr = resolver->ResolveEntity(publicId, systemId, source);
        if (FAILED(hr)) {
            clientFailure = hr;
            return Outcome::ClientFailed;
        }
        if (source) {
            hr = ZELSAXOpenInput(source, input);
            if (FAILED(hr)) {
                problem = LastErrorText(hr);
                return Outcome::Unreadable;
            }
            // A source without a system id of its own keeps the one it was asked for,
            // so relative references inside it resolve as in the document.
            if (input.systemId.IsEmpty()) input.systemId = systemId;
            if (input.publicId.IsEmpty()) input.publicId = publicId;
            return Outcome::Found;
        }
    }
    bool allowed = false;
    switch (kind) {
    case ZELSAXExternalKind::Dtd:
    case ZELSAXExternalKind::ParameterEntity:
        allowed = loadParameterEntities;
        break;
    case ZELSAXExternalKind::GeneralEntity:
        allowed = loadGeneralEntities;
        break;
    case ZELSAXExternalKind::SchemaDocument:
        allowed = true;
        break;
    }
    if (!allowed || systemId.IsEmpty()) return Outcome::Declined;
    HRESULT hr = ZELSAXOpenLocation(systemId, input);
    if (FAILED(hr)) {
        problem = LastErrorText(hr);
        return Outcome::Unreadable;
    }
    input.publicId = publicId;
    return Outcome::Found;
}
