// The round trip: every document of the W3C DOM test suite's files/ folders and every
// fixture, read by the pull reader and written back by the streaming writer, reads
// again as the same events (names, attributes, text). A document the reader rejects
// gives no copy: the round trip fails with the reader's own result and message.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "ZELPPTestSupport.h"
#include "ZELPullEvents.h"
#include "ZELTestDocuments.h"

namespace {

using namespace ZELPPTest;
namespace fs = std::filesystem;

// The originals are read with their external DTDs and entities (all local), so that
// every entity is expanded: the copy has no DTD to declare one.
const OptionItems kOriginal = {{"ZELLoadExternalDTD", "true"}, {"ZELLoadExternalEntities", "true"}};

// The documents among the suites' files and the fixtures (not DTDs or external
// entities, which are no documents).
std::vector<fs::path> Documents()
{
    std::vector<fs::path> documents;
    for (const std::vector<fs::path>& files : {ZELDOMSuiteFiles(ZEL_DOM_TS_DIR), ZELFilesBelow(ZEL_FIXTURES_DIR)})
        std::copy_if(files.begin(), files.end(), std::back_inserter(documents), ZELIsDocumentName);
    std::sort(documents.begin(), documents.end());
    return documents;
}

struct RoundTrip {
    ZELPullRecord original;
    ZELPullRecord copy;
    std::string written;
};

// Reads `path` with `options`; unless that fails, writes it to memory and reads the copy.
RoundTrip Travel(const fs::path& path, const OptionItems& options)
{
    RoundTrip trip;
    trip.original = ZELReadPullEvents(*FileReader(path.string(), options));
    if (FAILED(trip.original.result)) return trip;
    ZELXMLPPMemoryBuffer buffer;
    {
        ZELIXMLPPFactory2_var factory = NewFactory();
        ZELIXMLPPOutputSource_var source;
        factory->CreateOutputSourceFromMemoryBuffer(buffer, source);
        ZELIXMLPPWriter_var writer;
        factory->CreateXMLWriter(source, writer, List({}), List({}));
        const HRESULT hr = ZELWritePullEvents(trip.original, *writer);
        EXPECT_EQ(hr, S_OK) << path << ": " << LastError(hr);
    }
    trip.written = Bytes(buffer);
    trip.copy = ZELReadPullEvents(*Reader(trip.written));
    return trip;
}

TEST(ZELPPRoundTrip, EveryDocumentReadsBackAsTheSameEvents)
{
    const std::vector<fs::path> documents = Documents();
    ASSERT_GT(documents.size(), 30u) << "the suite's documents are in " << ZEL_DOM_TS_DIR;
    size_t copied = 0;
    std::vector<std::string> rejected;
    const ZELPullComparison sameContent{/*positions*/ false, /*defaults*/ false, /*coalesceText*/ true};
    for (const fs::path& path : documents) {
        SCOPED_TRACE(path.string());
        const RoundTrip trip = Travel(path, kOriginal);
        if (FAILED(trip.original.result)) {
            // Rejected the same way again, and nothing written.
            const RoundTrip again = Travel(path, kOriginal);
            EXPECT_EQ(again.original.result, trip.original.result);
            EXPECT_EQ(again.original.message, trip.original.message);
            EXPECT_TRUE(again.written.empty());
            rejected.push_back(path.filename().string() + ": " + trip.original.message);
            continue;
        }
        EXPECT_EQ(trip.copy.result, S_OK) << trip.copy.message << "\n" << trip.written;
        EXPECT_EQ(ZELComparePullEvents(trip.original, trip.copy, sameContent), "") << trip.written;
        ++copied;
    }
    std::string report;
    for (const std::string& r : rejected) report += "  " + r + "\n";
    std::printf("%zu documents copied, %zu rejected by the reader:\n%s", copied, rejected.size(), report.c_str());
}

}  // namespace
