// Load-time entries of the DOM classes in the dictionary. Node classes are BOA for
// their node interfaces (found through their descriptors, no entry needed); every node
// class offers ZELIXMLXPathFactory, and the document ZELIDOMDocumentTraversal, through
// a tie each.
#include "ZELDOMAttrImpl.h"
#include "ZELDOMCDATASectionImpl.h"
#include "ZELDOMCommentImpl.h"
#include "ZELDOMDocumentFragmentImpl.h"
#include "ZELDOMDocumentImpl.h"
#include "ZELDOMDocumentTypeImpl.h"
#include "ZELDOMElementImpl.h"
#include "ZELDOMEntityImpl.h"
#include "ZELDOMEntityReferenceImpl.h"
#include "ZELDOMNotationImpl.h"
#include "ZELDOMProcessingInstructionImpl.h"
#include "ZELDOMTextImpl.h"

namespace {

template <class Impl>
void OfferXPathFactory()
{
    ZELFillDictionary(Impl::ClassMetaObject(), ZELIXMLXPathFactory::MetaObject(),
                      &ZELCreateTie<TIE_ZELIXMLXPathFactory, Impl>, nullptr, 1);
}

[[maybe_unused]] const bool registered = [] {
    OfferXPathFactory<ZELDOMElementImpl>();
    OfferXPathFactory<ZELDOMAttrImpl>();
    OfferXPathFactory<ZELDOMTextImpl>();
    OfferXPathFactory<ZELDOMCDATASectionImpl>();
    OfferXPathFactory<ZELDOMEntityReferenceImpl>();
    OfferXPathFactory<ZELDOMEntityImpl>();
    OfferXPathFactory<ZELDOMProcessingInstructionImpl>();
    OfferXPathFactory<ZELDOMCommentImpl>();
    OfferXPathFactory<ZELDOMDocumentImpl>();
    OfferXPathFactory<ZELDOMDocumentTypeImpl>();
    OfferXPathFactory<ZELDOMDocumentFragmentImpl>();
    OfferXPathFactory<ZELDOMNotationImpl>();
    ZELFillDictionary(ZELDOMDocumentImpl::ClassMetaObject(), ZELIDOMDocumentTraversal::MetaObject(),
                      &ZELCreateTie<TIE_ZELIDOMDocumentTraversal, ZELDOMDocumentImpl>, nullptr, 1);
    return true;
}();

}  // namespace
