// A processing instruction (node type 7): target and data.
#pragma once

#include "ZELClass.h"
#include "ZELDOMNodeBase.h"

// Adds target and data to the shared node operations, with no fields of its own; its objects must
// fit a registry slot.
class ZELDOMProcessingInstructionImpl : public ZELDOMNodeBase<ZELIDOMProcessingInstruction> {
    ZEL_DECLARE_CLASS(ZELDOMProcessingInstructionImpl)

public:
    ZELDOMProcessingInstructionImpl(xmlNode* node, ZELDOMDocumentImpl* document) : ZELDOMNodeBase(node, document) {}

    HRESULT GetTarget(ZELUnicodeString& target) override;
    HRESULT GetData(ZELUnicodeString& data) override;
    HRESULT SetData(const ZELUnicodeString& data) override;

protected:
    // Protected because the registry ends the object with its document; a client only drops
    // handles.
    ~ZELDOMProcessingInstructionImpl() override = default;
};
