// What the pull-parser tests share: the real factory from the class registry, option
// lists, readers over texts and files, writers into memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../ZELToolkitTestSupport.h"
#include "ZELPP.h"
#include "ZELSAX.h"

namespace ZELPPTest {

using OptionItems = std::vector<std::pair<std::string, std::string>>;

ZELIXMLPPFactory2_var NewFactory();
ZELIXMLSAX2Factory_var NewSAXFactory();

ZELListValZELUnicodeString List(const std::vector<std::string>& items);
ZELListValZELUnicodeString Names(const OptionItems& options);
ZELListValZELUnicodeString Values(const OptionItems& options);

std::string Bytes(const ZELXMLPPMemoryBuffer& buffer);

using ZELToolkitTest::LastError;  // the last error's text for hr ("" when none is recorded)

// Absolute path of tests/fixtures/<name>.
std::string FixturePath(const std::string& name);

}  // namespace ZELPPTest

namespace ZELPPTest {

// A reader over a memory text (with `systemId` as its system id when not empty).
HRESULT TryReader(const std::string& xml, ZELIXMLPPReader_var& reader, const OptionItems& options = {},
                  const ZELISAXEntityResolver_var& resolver = nullptr, const std::string& systemId = "");
ZELIXMLPPReader_var Reader(const std::string& xml, const OptionItems& options = {},
                           const ZELISAXEntityResolver_var& resolver = nullptr, const std::string& systemId = "");
// A reader over a file.
ZELIXMLPPReader_var FileReader(const std::string& path, const OptionItems& options = {},
                               const ZELISAXEntityResolver_var& resolver = nullptr);

}  // namespace ZELPPTest
