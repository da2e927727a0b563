// The input source made from a file, a text or a stream: its ids, its encoding, and opening its bytes.
#include "ZELSAXInputSourceImpl.h"

// Keeps what is needed to open a document later, and the identity that goes with it. The makers
// fill in the one field their kind uses and return the object through Face; Of finds the way back
// from a face to the object. Open then picks the byte source by kind and adds the ids and encoding
// as they stand at that moment, so setters called after Open do not change an input already
// opened.
ZEL_DEFINE_CLASS(ZELSAXInputSourceImpl, ZELBaseUnknown::MetaObject(), "ZELnull")

ZELSAXInputSourceImpl::ZELSAXInputSourceImpl(Kind kind, const ZELUnicodeString& encoding)
    : kind_(kind), encoding_(encoding)
{
}

ZELISAXInputSource_var ZELSAXInputSourceImpl::Face(ZELSAXInputSourceImpl* created)
{
    // Adopt takes over the reference from the creation, so no separate release is needed here.
    ZELBaseUnknown_var object = ZELBaseUnknown_var::Adopt(created);
    return ZELISAXInputSource_var(object);
}

ZELISAXInputSource_var ZELSAXInputSourceImpl::FromFile(const ZELUnicodeString& path, const ZELUnicodeString& encoding)
{
    auto* source = new ZELSAXInputSourceImpl(Kind::File, encoding);
    source->path_ = path;
    source->systemId_ = path;
    return Face(source);
}

ZELISAXInputSource_var ZELSAXInputSourceImpl::FromText(const ZELUnicodeString& text, const ZELUnicodeString& encoding)
{
    auto* source = new ZELSAXInputSourceImpl(Kind::Text, encoding);
    // The text is copied once here; every Open then shares this copy, which lives on in a byte
    // source even if the input source is gone.
    source->text_ = std::make_shared<const ZELUnicodeString>(text);
    return Face(source);
}

ZELISAXInputSource_var ZELSAXInputSourceImpl::FromStream(const ZELIXMLInputStream_var& stream,
                                                         const ZELUnicodeString& encoding)
{
    auto* source = new ZELSAXInputSourceImpl(Kind::Stream, encoding);
    source->stream_ = stream;
    return Face(source);
}

ZELSAXInputSourceImpl* ZELSAXInputSourceImpl::Of(ZELISAXInputSource* face)
{
    ZELBaseUnknown* object = face ? face->GetImpl() : nullptr;
    // This check is what makes the downcast below valid: a face may belong to an object of another
    // class, or to none.
    if (!object || !object->GetMetaObject()->Inherits(ClassMetaObject())) return nullptr;
    return static_cast<ZELSAXInputSourceImpl*>(object);
}

HRESULT ZELSAXInputSourceImpl::GetEncoding(ZELUnicodeString& encoding)
{
    encoding = encoding_;
    return S_OK;
}

HRESULT ZELSAXInputSourceImpl::SetEncoding(const ZELUnicodeString& encoding)
{
    encoding_ = encoding;
    return S_OK;
}

HRESULT ZELSAXInputSourceImpl::GetPublicId(ZELUnicodeString& publicId)
{
    publicId = publicId_;
    return S_OK;
}

HRESULT ZELSAXInputSourceImpl::SetPublicId(const ZELUnicodeString& publicId)
{
    publicId_ = publicId;
    return S_OK;
}

HRESULT ZELSAXInputSourceImpl::GetSystemId(ZELUnicodeString& systemId)
{
    systemId = systemId_;
    return S_OK;
}

HRESULT ZELSAXInputSourceImpl::SetSystemId(const ZELUnicodeString& systemId)
{
    systemId_ = systemId;
    return S_OK;
}

HRESULT ZELSAXInputSourceImpl::Open(ZELSAXOpenedInput& opened) const
{
    HRESULT hr = S_OK;
    switch (kind_) {
    case Kind::File:
        hr = ZELSAXOpenLocation(path_, opened);
        break;
    case Kind::Text:
        opened.bytes = ZELSAXNewTextBytes(text_);
        break;
    case Kind::Stream:
        // A second Open wraps the same stream and so continues where earlier reading stopped,
        // while a text starts again from its beginning.
        opened.bytes = ZELSAXNewStreamBytes(stream_);
        break;
    }
    if (FAILED(hr)) return hr;
    // Set after the open, so these values replace any that ZELSAXOpenLocation stored. An empty id
    // stays empty here, and ZELSAXResolution::Resolve then fills in the requested one.
    opened.systemId = systemId_;
    opened.publicId = publicId_;
    opened.encoding = encoding_;
    return S_OK;
}
