// What the transformer's tests share: the factories from the class registry, input
// sources over fixtures and texts, compiling, and running a transformation into a
// memory output source of the pull-parser factory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ZELSAX.h"
#include "ZELXSLT.h"
#include "ZELXSLTTestOutput.h"

namespace ZELXSLTTest {

std::string FixturePath(const std::string& name);  // tests/fixtures/xslt/<name>

ZELIXMLXSLFactory_var XslFactory();
ZELIXMLSAX2Factory_var SaxFactory();
ZELIXMLPPFactory_var PPFactory();

ZELISAXInputSource_var FileSource(const std::string& path);
ZELISAXInputSource_var FixtureSource(const std::string& name);
// A memory text; `systemId`, when given, is its base for relative references.
ZELISAXInputSource_var TextSource(const std::string& text, const std::string& systemId = std::string());

// The transformer for a stylesheet that must compile (fails the test otherwise).
ZELIXMLXSLTransformer_var Compile(const ZELISAXInputSource_var& stylesheet);
ZELIXMLXSLTransformer_var CompileFixture(const std::string& name);

struct Outcome {
    HRESULT hr = E_UNEXPECTED;
    std::string message;  // the last error's text for a failure
    std::string output;   // what reached the output source
};
// Transforms `document` into a memory buffer, through `output` when given (whose bytes
// are then the test's to read), else through a memory output source.
Outcome Transform(const ZELIXMLXSLTransformer_var& transformer, const ZELISAXInputSource_var& document,
                  const ZELIXMLPPOutputSource_var& output = nullptr);
// The outcome of compiling: hr and message only.
Outcome TryCompile(const ZELISAXInputSource_var& stylesheet);

std::string Option(const ZELIXMLXSLTransformer_var& transformer, const std::string& name);
void SetOption(const ZELIXMLXSLTransformer_var& transformer, const std::string& name, const std::string& value);

}  // namespace ZELXSLTTest
