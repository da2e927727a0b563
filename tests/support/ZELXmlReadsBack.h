// Whether a transformation's result, written as XML, reads back as XML.
//
// A result that starts with an XML declaration was written by the XML output method: it
// must parse again as XML 1.0 (without namespace processing), through the document
// builder of the class registry (the toolkit must be loaded in the process). A result may have several top-level nodes, as XSLT allows:
// without a DOCTYPE it is read as the content of an element, after its declaration
// (which keeps its encoding). Any other result passes as it is.
#pragma once

#include <gtest/gtest.h>

#include <string>

::testing::AssertionResult ZELReadsBackAsXml(const std::string& output);
