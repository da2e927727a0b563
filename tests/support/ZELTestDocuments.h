// The files that tests run over, each list in path order: a fixture folder's, and the
// DOM conformance suites' (every files/ folder below the suite's root). A folder that
// cannot be read throws, so a suite that is not where the build says fails loudly.
#pragma once

#include <filesystem>
#include <vector>

// The regular files below `folder`, its subfolders' too.
std::vector<std::filesystem::path> ZELFilesBelow(const std::filesystem::path& folder);

// The files the DOM conformance suites load: those of every files/ folder below
// `suite`, DTDs among them.
std::vector<std::filesystem::path> ZELDOMSuiteFiles(const std::filesystem::path& suite);

// Whether a file's name says it is an XML document (.xml, .xhtml, .xsd, .xsl), not a
// DTD or an external entity.
bool ZELIsDocumentName(const std::filesystem::path& file);
