// The interfaces' operations a record reached.
#include "ZELInterfaceCoverage.h"

#include <algorithm>
#include <map>

#include "ZELInterfaceOperations.h"

// Tallies a record's calls against the toolkit's table of interfaces and operations. ZELCoverageOf
// first lays out the table's rows with zero counts and indexes them by name, base and declared
// operation; it then adds the calls of each title to one operation or lists the title as
// unmatched. Reached is meant for the finished tally, as it counts the operations with calls above
// zero.
size_t ZELInterfaceCoverage::Reached() const
{
    return static_cast<size_t>(
        std::count_if(operations.begin(), operations.end(), [](const ZELOperationCoverage& op) { return op.calls > 0; }));
}

ZELCoverage ZELCoverageOf(const std::vector<ZELOperationFigures>& operations)
{
    ZELCoverage coverage;
    std::map<std::string, size_t> interfaceIndex;
    std::map<std::string, std::string> baseOf;
    std::map<std::string, std::vector<size_t>> declaring;  // operation name -> interfaces declaring one
    for (const ZELInterfaceOperations& row : ZELToolkitInterfaceOperations()) {
        interfaceIndex[row.name] = coverage.interfaces.size();
        baseOf[row.name] = row.base;
        ZELInterfaceCoverage itf{row.name, {}};
        for (const char* op : row.operations) {
            itf.operations.push_back({op, 0});
            declaring[op].push_back(coverage.interfaces.size());
        }
        coverage.interfaces.push_back(std::move(itf));
    }
    // The place of `op` among the operations of interface `i`, if it declares it.
    auto find = [&](size_t i, const std::string& op) -> ZELOperationCoverage* {
        for (ZELOperationCoverage& own : coverage.interfaces[i].operations)
            if (own.name == op) return &own;
        return nullptr;
    };
    for (const ZELOperationFigures& figures : operations) {
        const size_t separator = figures.name.find("::");
        ZELOperationCoverage* reached = nullptr;
        if (separator != std::string::npos) {
            const std::string op = figures.name.substr(separator + 2);
            // Climbs from the titled interface through its bases, so the nearest declaration gets
            // the calls; a name the table lacks ends the walk.
            for (std::string itf = figures.name.substr(0, separator); !reached && interfaceIndex.count(itf);
                 itf = baseOf[itf])
                reached = find(interfaceIndex[itf], op);
            // A known interface that lacks the operation stays unmatched here, and an operation
            // nobody declares gets an empty list, which fails the size test.
            if (!reached && !interfaceIndex.count(figures.name.substr(0, separator)) && declaring[op].size() == 1)
                reached = find(declaring[op].front(), op);
        }
        if (reached) {
            reached->calls += figures.calls;
        } else {
            coverage.unmatched.emplace_back(figures.name, figures.calls);
        }
    }
    return coverage;
}
