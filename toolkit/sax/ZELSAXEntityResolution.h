// Finding an external resource: the client's entity resolver first, then, where an
// option allows it, the local file the system id names. Never the network.
//
// | kind             | read without a resolver's answer when           |
// |------------------|--------------------------------------------------|
// | Dtd              | loadParameterEntities (external DTD subset)      |
// | ParameterEntity  | loadParameterEntities                            |
// | GeneralEntity    | loadGeneralEntities                              |
// | SchemaDocument   | always (a schema's includes and imports)         |
//
// A resolver that answers with a failure code stops the operation with that code; one
// that answers with no input source leaves the choice to the table above.
#pragma once

#include "ZELSAX.h"
#include "ZELSAXByteSource.h"

enum class ZELSAXExternalKind { Dtd, ParameterEntity, GeneralEntity, SchemaDocument };

struct ZELSAXResolution {
    enum class Outcome {
        Found,         // `input` is open
        Declined,      // nothing supplies it and no option allows reading it
        Unreadable,    // a source was found but cannot be read: `problem` says why
        ClientFailed,  // the resolver failed with `clientFailure`
    };

    ZELISAXEntityResolver_var resolver;
    bool loadGeneralEntities = false;
    bool loadParameterEntities = false;

    Outcome Resolve(ZELSAXExternalKind kind, const ZELUnicodeString& publicId, const ZELUnicodeString& systemId,
                    ZELSAXOpenedInput& input, ZELUnicodeString& problem, HRESULT& clientFailure) const;
};
