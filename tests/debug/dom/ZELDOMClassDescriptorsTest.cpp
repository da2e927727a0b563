// The descriptors of the debug DOM classes: each names its base in the class tree, and
// all carry the module's framework and late type.
#include <gtest/gtest.h>

#include <string>

#include "ZELRegistrationTable.h"

namespace {

// One row of the class tree as the test expects it. The pointers refer to descriptors that the
// classes hand out, so a row owns nothing.
struct DescriptorCase {
    const ZELMetaClass* descriptor;
    const char* name;
    // Compared by address, so a different descriptor object carrying the right name would still
    // fail.
    const ZELMetaClass* base;
};

TEST(DOMClassDescriptorsTest, EachClassNamesItsBase)
{
    // Node classes chain through ClassMetaObject() of their base implementation, while the classes
    // outside the node tree name an interface or ZELBaseUnknown through MetaObject(). For example,
    // ZELDOMDbgCDATASectionImpl leads to ZELDOMDbgTextImpl, then ZELDOMDbgCharacterDataImpl, then
    // ZELDOMDbgNodeImpl, and ends at ZELBaseUnknown. The list is kept by hand, so a new debug
    // class is checked here once it gets a row of its own.
    const DescriptorCase cases[] = {
        {ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELDOMDbgNodeImpl", ZELBaseUnknown::MetaObject()},
        {ZELDOMDbgElementImpl::ClassMetaObject(), "ZELDOMDbgElementImpl", ZELDOMDbgNodeImpl::ClassMetaObject()},
        {ZELDOMDbgAttrImpl::ClassMetaObject(), "ZELDOMDbgAttrImpl", ZELDOMDbgNodeImpl::ClassMetaObject()},
        {ZELDOMDbgCharacterDataImpl::ClassMetaObject(), "ZELDOMDbgCharacterDataImpl",
         ZELDOMDbgNodeImpl::ClassMetaObject()},
        {ZELDOMDbgTextImpl::ClassMetaObject(), "ZELDOMDbgTextImpl", ZELDOMDbgCharacterDataImpl::ClassMetaObject()},
        {ZELDOMDbgCDATASectionImpl::ClassMetaObject(), "ZELDOMDbgCDATASectionImpl",
         ZELDOMDbgTextImpl::ClassMetaObject()},
        {ZELDOMDbgCommentImpl::ClassMetaObject(), "ZELDOMDbgCommentImpl",
         ZELDOMDbgCharacterDataImpl::ClassMetaObject()},
        {ZELDOMDbgEntityReferenceImpl::ClassMetaObject(), "ZELDOMDbgEntityReferenceImpl",
         ZELDOMDbgNodeImpl::ClassMetaObject()},
        {ZELDOMDbgEntityImpl::ClassMetaObject(), "ZELDOMDbgEntityImpl", ZELDOMDbgNodeImpl::ClassMetaObject()},
        {ZELDOMDbgProcessingInstructionImpl::ClassMetaObject(), "ZELDOMDbgProcessingInstructionImpl",
         ZELDOMDbgNodeImpl::ClassMetaObject()},
        {ZELDOMDbgDocumentImpl::ClassMetaObject(), "ZELDOMDbgDocumentImpl", ZELDOMDbgNodeImpl::ClassMetaObject()},
        {ZELDOMDbgDocumentTypeImpl::ClassMetaObject(), "ZELDOMDbgDocumentTypeImpl",
         ZELDOMDbgNodeImpl::ClassMetaObject()},
        {ZELDOMDbgDocumentFragmentImpl::ClassMetaObject(), "ZELDOMDbgDocumentFragmentImpl",
         ZELDOMDbgNodeImpl::ClassMetaObject()},
        {ZELDOMDbgNotationImpl::ClassMetaObject(), "ZELDOMDbgNotationImpl", ZELDOMDbgNodeImpl::ClassMetaObject()},
        {ZELDOMDbgNodeListImpl::ClassMetaObject(), "ZELDOMDbgNodeListImpl", ZELIDOMNodeList::MetaObject()},
        {ZELDOMDbgNamedNodeMapImpl::ClassMetaObject(), "ZELDOMDbgNamedNodeMapImpl",
         ZELIDOMNamedNodeMap::MetaObject()},
        {ZELDOMDbgImplementationImpl::ClassMetaObject(), "ZELDOMDbgImplementationImpl",
         ZELIDOMImplementation::MetaObject()},
        {ZELDOMDbgNodeIteratorImpl::ClassMetaObject(), "ZELDOMDbgNodeIteratorImpl", ZELIDOMNodeIterator::MetaObject()},
        {ZELDOMDbgTreeWalkerImpl::ClassMetaObject(), "ZELDOMDbgTreeWalkerImpl", ZELIDOMTreeWalker::MetaObject()},
        {ZELDOMDbgNodeFilterWrapper::ClassMetaObject(), "ZELDOMDbgNodeFilterWrapper", ZELBaseUnknown::MetaObject()},
        {ZELXMLDbgXPathExpressionImpl::ClassMetaObject(), "ZELXMLDbgXPathExpressionImpl",
         ZELIXMLXPathExpression::MetaObject()},
    };
    for (const DescriptorCase& c : cases) {
        // The checks below fail on the same source lines whichever row is at fault; the trace adds
        // the class name to the message.
        SCOPED_TRACE(c.name);
        // EXPECT_STREQ compares characters. EXPECT_EQ on two C strings would compare their
        // addresses and could fail on equal names.
        EXPECT_STREQ(c.descriptor->GetName(), c.name);
        EXPECT_EQ(c.descriptor->GetBase(), c.base);
        EXPECT_EQ(c.descriptor->GetTypeOfClass(), ZELTypeImplementation);
        EXPECT_STREQ(c.descriptor->GetFWname(), "Valdrune");
        // The late type is the text "ZELnull", not a null pointer: EXPECT_STREQ counts a null
        // pointer as different from any string, so a descriptor returning null would fail.
        EXPECT_STREQ(c.descriptor->GetLateType(), "ZELnull");
    }
}

}  // namespace
