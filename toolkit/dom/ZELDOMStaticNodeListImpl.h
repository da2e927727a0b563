// A list of nodes fixed when it is made (an XPath result) (BOA ZELIDOMNodeList). It
// holds its nodes, so they stay as they were selected.
#pragma once

#include <vector>

#include "ZELClass.h"
#include "ZELDOM.h"

class ZELDOMStaticNodeListImpl : public ZELIDOMNodeList {
    ZEL_DECLARE_CLASS(ZELDOMStaticNodeListImpl)

public:
    explicit ZELDOMStaticNodeListImpl(std::vector<ZELIDOMNode_var> nodes) : nodes_(std::move(nodes)) {}

    HRESULT GetLength(uint32_t& length) override;
    HRESULT Item(uint32_t index, ZELIDOMNode_var& node) override;

protected:
    ~ZELDOMStaticNodeListImpl() override;

private:
    std::vector<ZELIDOMNode_var> nodes_;
};
