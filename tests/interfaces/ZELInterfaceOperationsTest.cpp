// Tests of the table of toolkit interfaces and their own operations.
//
// The table of toolkit interfaces and their own operations: one row an interface, each
// base a row too, and the operations those of the declaration, in slot order.
#include "ZELInterfaceOperations.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, ZELInterfaceOperations> ByName()
{
    std::map<std::string, ZELInterfaceOperations> rows;
    for (const ZELInterfaceOperations& row : ZELToolkitInterfaceOperations()) {
        EXPECT_TRUE(rows.emplace(row.name, row).second) << row.name << " twice";
    }
    return rows;
}

std::vector<std::string> OperationsOf(const ZELInterfaceOperations& row)
{
    return std::vector<std::string>(row.operations.begin(), row.operations.end());
}

TEST(InterfaceOperationsTest, EveryInterfaceOnceWithItsBaseInTheTable)
{
    const auto rows = ByName();
    for (const char* name : {"ZELIDOMNode", "ZELIDOMNodeFilter", "ZELIXMLXPathExpression", "ZELIXMLDOMDocumentBuilder",
                             "ZELISAXErrorHandler", "ZELIXMLSAX2Factory", "ZELIXMLXSLTransformer", "ZELIXMLPPFactory2"})
        EXPECT_TRUE(rows.count(name)) << name;
    for (const auto& [name, row] : rows)
        EXPECT_TRUE(std::string(row.base) == "ZELBaseUnknown" || rows.count(row.base)) << name << ": " << row.base;
}

TEST(InterfaceOperationsTest, OperationsAreTheDeclaredOnesInSlotOrder)
{
    const auto rows = ByName();
    EXPECT_EQ(OperationsOf(rows.at("ZELIDOMNodeList")), (std::vector<std::string>{"GetLength", "Item"}));
    EXPECT_EQ(OperationsOf(rows.at("ZELIDOMText")), std::vector<std::string>{"SplitText"});
    EXPECT_TRUE(OperationsOf(rows.at("ZELIDOMCDATASection")).empty());
    EXPECT_EQ(std::string(rows.at("ZELIDOMCDATASection").base), "ZELIDOMText");
    const std::vector<std::string> node = OperationsOf(rows.at("ZELIDOMNode"));
    ASSERT_EQ(node.size(), 25u);  // slots 17 to 41
    EXPECT_EQ(node.front(), "GetNodeName");
    EXPECT_EQ(node.back(), "HasAttributes");
}

}  // namespace
