// The toolkit's input source: a document in a local file, in a memory text or in a
// client's stream, with its encoding, public id and system id.
//
// Made by the SAX factory (ZELSAXFactoryImpl). The encoding, when not empty, overrides
// what the document says of itself; the system id is the document's base for relative
// references and what locators and messages name it by. For a file source it starts as
// the file name, but the file read is always the one named at creation. A stream source
// holds a counted handle on the client's stream, which is read once, as the parser
// needs it.
//
// Offered through a tie of ZELISAXInputSource. Other toolkit parts find the object
// behind any face with Of(), which answers null for input sources of other origins.
#pragma once

#include <memory>

#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELSAXByteSource.h"

class ZELSAXInputSourceImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXInputSourceImpl)

public:
    static ZELISAXInputSource_var FromFile(const ZELUnicodeString& path, const ZELUnicodeString& encoding);
    static ZELISAXInputSource_var FromText(const ZELUnicodeString& text, const ZELUnicodeString& encoding);
    static ZELISAXInputSource_var FromStream(const ZELIXMLInputStream_var& stream, const ZELUnicodeString& encoding);

    static ZELSAXInputSourceImpl* Of(ZELISAXInputSource* face);

    // ZELISAXInputSource
    HRESULT GetEncoding(ZELUnicodeString& encoding);
    HRESULT SetEncoding(const ZELUnicodeString& encoding);
    HRESULT GetPublicId(ZELUnicodeString& publicId);
    HRESULT SetPublicId(const ZELUnicodeString& publicId);
    HRESULT GetSystemId(ZELUnicodeString& systemId);
    HRESULT SetSystemId(const ZELUnicodeString& systemId);

    // Opens the bytes and copies the identity; fails with ZEL_E_XML_IO and a last error
    // when the file cannot be opened.
    HRESULT Open(ZELSAXOpenedInput& opened) const;

protected:
    ~ZELSAXInputSourceImpl() override = default;

private:
    enum class Kind { File, Text, Stream };
    ZELSAXInputSourceImpl(Kind kind, const ZELUnicodeString& encoding);
    static ZELISAXInputSource_var Face(ZELSAXInputSourceImpl* created);

    Kind kind_;
    ZELUnicodeString path_;
    std::shared_ptr<const ZELUnicodeString> text_;
    ZELIXMLInputStream_var stream_;
    ZELUnicodeString encoding_;
    ZELUnicodeString publicId_;
    ZELUnicodeString systemId_;
};
