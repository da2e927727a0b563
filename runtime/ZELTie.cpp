// What all ties share: their reference on the implementation and their queries.
#include "ZELTie.h"

// Keeps a tie's reference on its implementation balanced and answers its queries. A query climbs
// the interface chain above the tie's descriptor, then falls back to the implementation; a null
// implementation is tolerated throughout.
void Tie_Construct(ZELBaseUnknown* implementation)
{
    if (implementation) implementation->AddRef();
}

HRESULT Tie_Query(ZELBaseUnknown* tie, const ZELMetaClass* tieDescriptor, ZELBaseUnknown* implementation,
                  const IID& iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    const ZELMetaClass* root = ZELBaseUnknown::MetaObject();
    // Stops before the root descriptor, so a query for the root interface goes to the
    // implementation rather than yielding the tie.
    for (const ZELMetaClass* d = tieDescriptor ? tieDescriptor->GetBase() : nullptr; d && d != root;
         d = d->GetBase()) {
        if (d->HasIID() && d->GetIID() == iid) {
            tie->AddRef();
            *out = tie;
            return S_OK;
        }
    }
    if (!implementation) return E_NOINTERFACE;
    return implementation->QueryInterface(iid, out);
}

void Tie_Destruct(ZELBaseUnknown* implementation)
{
    if (implementation) implementation->Release();
}
