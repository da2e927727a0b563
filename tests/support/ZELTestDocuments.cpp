// The fixture and conformance suite files that tests run over.
#include "ZELTestDocuments.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Gathers the regular files at any depth below a folder that a predicate accepts, sorted by path;
// the two public listings differ only in their predicate, and a separate check classifies a file
// by its extension.
template <class Keep>
std::vector<fs::path> SortedFilesBelow(const fs::path& folder, Keep keep)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && keep(entry.path())) files.push_back(entry.path());
    // Directory iteration has no specified order, so sorting makes the list repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<fs::path> ZELFilesBelow(const fs::path& folder)
{
    return SortedFilesBelow(folder, [](const fs::path&) { return true; });
}

std::vector<fs::path> ZELDOMSuiteFiles(const fs::path& suite)
{
    // Only the immediate parent counts: files/a.xml is kept, files/sub/a.xml is not.
    return SortedFilesBelow(suite, [](const fs::path& file) { return file.parent_path().filename() == "files"; });
}

bool ZELIsDocumentName(const fs::path& file)
{
    const fs::path extension = file.extension();
    return extension == ".xml" || extension == ".xhtml" || extension == ".xsd" || extension == ".xsl";
}
