// Which operations of each toolkit interface a record reached, from the interfaces'
// own operation lists (ZELInterfaceOperations.h).
//
// A call's title is "Interface::Operation". An operation a derived interface inherits
// is counted for the interface that declares it (a title "ZELIDOMDocument::AppendChild"
// reaches ZELIDOMNode::AppendChild); a title whose interface is none of the toolkit's
// ("ZELIXMLSAXFactory::CreateXMLReader" on ZELIXMLSAX2Factory) is counted for the one
// interface that declares such an operation, when there is exactly one. Any other
// title is listed apart.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ZELRecordSummary.h"

struct ZELOperationCoverage {
    std::string name;
    uint64_t calls = 0;  // 0: not reached
};

struct ZELInterfaceCoverage {
    std::string name;
    std::vector<ZELOperationCoverage> operations;  // its own, in slot order
    size_t Reached() const;
};

struct ZELCoverage {
    std::vector<ZELInterfaceCoverage> interfaces;             // in the table's order
    std::vector<std::pair<std::string, uint64_t>> unmatched;  // titles of no interface's, with their calls
};

ZELCoverage ZELCoverageOf(const std::vector<ZELOperationFigures>& operations);
