// The debug SAX reader: forwards ZELISAXXMLReader and ZELIXMLSchemaLoader to the real
// reader the debug SAX factory obtained, and traces each call. Handlers the client
// installs (content, DTD, entity resolver, error handler, and the declaration and
// lexical handlers set as properties) are wrapped before the real reader sees them,
// so every callback of a parse is traced inside the Parse; the getters give the
// client its own handler back, never the wrapper, and fail when the real reader holds
// a handler that is no wrapper. Input sources are debug input sources, unwrapped on
// the way in. Offered as ZELISAXXMLReader and ZELIXMLSchemaLoader (the real reader's,
// by query) through its ties.
//
// Ownership: holds one counted reference on the real reader (null only when created
// empty: every operation then fails with E_FAIL). It keeps no handler of its own: the
// wrappers live in the real reader. Made by WrapXMLReader.
#pragma once

#include "ZELSAX.h"
#include "ZELSAXHandles.h"

class ZELSAXDbgXMLReaderImpl
    : public ZELDbgObject<ZELSAXDbgXMLReaderImpl, ZELForwarding<ZELISAXXMLReader>,
                          ZELTies<ZELISAXXMLReader, ZELIXMLSchemaLoader>> {
    ZEL_DBG_CLASS(ZELSAXDbgXMLReaderImpl)

public:
    // The real calls of GetProperty and SetProperty: the values of the two handler
    // properties are the client's handler given back by its wrapper, and its wrapper;
    // other properties' values pass as they are. A value that is no such handler is
    // passed on as it is, for the real reader to refuse.
    static HRESULT GetPropertyOf(ZELISAXXMLReader& real, const ZELUnicodeString& name, ZELBaseUnknown_var& value);
    static HRESULT SetPropertyOf(ZELISAXXMLReader& real, const ZELUnicodeString& name,
                                 const ZELBaseUnknown_var& value);
};

// Property names and the schema name print as they are; the schema loader is the real
// reader's, asked for after the name's line.
ZEL_DBG_ROW(ZELSAXDbgXMLReaderImpl, GetProperty, ZELBare<0>, ZELCallThrough<&ZELSAXDbgXMLReaderImpl::GetPropertyOf>)
ZEL_DBG_ROW(ZELSAXDbgXMLReaderImpl, SetProperty, ZELBare<0>, ZELCallThrough<&ZELSAXDbgXMLReaderImpl::SetPropertyOf>)
ZEL_DBG_ROW(ZELSAXDbgXMLReaderImpl, PreloadSchema, ZELBare<0>, ZELQueryAfterLine<0>, ZELUnwrapEach)
ZEL_DBG_ROW(ZELSAXDbgXMLReaderImpl, ClearSchemaCache, ZELQueryAfterInputs)
