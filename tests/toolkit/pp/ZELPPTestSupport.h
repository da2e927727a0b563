// What the pull-parser tests share: the real factory from the class registry, option
// lists, readers over texts and files, writers into memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// The last error's text for hr ("" when none is recorded).
std::string LastError(HRESULT hr);

// Absolute path of tests/fixtures/<name>.
std::string FixturePath(const std::string& name);

}  // namespace ZELPPTest
