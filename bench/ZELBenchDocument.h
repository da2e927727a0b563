// The document the parsing benchmarks read: at least the given size in MB of namespaced
// elements with attributes, text, entity and character references and comments. It is
// written once to the temporary directory, as <stem>-<size>mb.xml, and kept for later
// runs; the path is returned.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

inline std::string ZELBenchDocument(const std::string& stem, int megabytes)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(megabytes) + "mb.xml");
    const uintmax_t wanted = static_cast<uintmax_t>(megabytes) * 1024 * 1024;
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size >= wanted) return path.string();
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) return path.string();
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog xmlns=\"urn:zel:bench\" xmlns:x=\"urn:zel:x\">\n",
               file);
    uintmax_t written = 0;
    char item[512];
    for (unsigned i = 0; written < wanted; ++i) {
        const int n = std::snprintf(item, sizeof item,
                                    "  <item id=\"i%u\" x:kind=\"%s\" price=\"%u.50\">\n"
                                    "    <title>Title number %u &amp; its subtitle</title>\n"
                                    "    <x:note lang=\"en\">Some text about item %u, priced at &#8364;%u.</x:note>\n"
                                    "    <!-- a comment -->\n"
                                    "  </item>\n",
                                    i, i % 3 ? "book" : "disc", i % 97, i, i, i % 97);
        std::fwrite(item, 1, static_cast<size_t>(n), file);
        written += static_cast<uintmax_t>(n);
    }
    std::fputs("</catalog>\n", file);
    std::fclose(file);
    return path.string();
}
