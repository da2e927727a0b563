// Where a parse is: the locator a content handler receives first, in SetDocumentLocator.
//
// While its parse runs, the locator reads the parser's current line and column; when
// the parse ends it keeps the last position, so a client may hold it and ask it
// afterwards. Line and column count from 1 and are libxml2's: at a start tag, the
// position of its end; in the external DTD subset, the position in the subset; in an
// entity's replacement text, the position of the reference.
// Public and system id are those of the document's input source. Every operation
// answers S_OK.
//
// A BOA class: the object is its own ZELISAXLocator face.
#pragma once

#include <libxml/parser.h>

#include "ZELClass.h"
#include "ZELSAX.h"

class ZELSAXLocatorImpl : public ZELISAXLocator {
    ZEL_DECLARE_CLASS(ZELSAXLocatorImpl)

public:
    ZELSAXLocatorImpl(xmlParserCtxtPtr parser, const ZELUnicodeString& publicId, const ZELUnicodeString& systemId);

    // Called by the parse as it ends: the locator keeps the position and lets go of the parser.
    void Detach();

    HRESULT GetColumnNumber(int32_t& column) override;
    HRESULT GetLineNumber(int32_t& line) override;
    HRESULT GetPublicId(ZELUnicodeString& publicId) override;
    HRESULT GetSystemId(ZELUnicodeString& systemId) override;

protected:
    ~ZELSAXLocatorImpl() override = default;

private:
    xmlParserCtxtPtr parser_;
    int32_t line_ = 1;
    int32_t column_ = 1;
    ZELUnicodeString publicId_;
    ZELUnicodeString systemId_;
};
