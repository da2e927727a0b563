// Generated documents for the benchmarks, written once to the temporary directory.
//
//     const std::string path = ZELBenchDocument("zel-xslt-bench", 10, kCatalogHead,
//                                               [](unsigned i, std::string& item) { ... }, "</catalog>\n");
//
// The file `<stem>-<megabytes>mb.xml` holds `head`, then the items i = 0, 1, ... until it
// has at least `megabytes` MB, then `tail`. A file of that name and size left by an
// earlier run is used as it is.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

inline std::string ZELBenchDocument(const std::string& stem, int megabytes, const char* head,
                                    const std::function<void(unsigned index, std::string& item)>& item,
                                    const char* tail)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(megabytes) + "mb.xml");
    const uintmax_t wanted = static_cast<uintmax_t>(megabytes) * 1024 * 1024;
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size >= wanted) return path.string();
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) return path.string();
    std::fputs(head, file);
    uintmax_t written = 0;
    std::string text;
    for (unsigned i = 0; written < wanted; ++i) {
        text.clear();
        item(i, text);
        std::fwrite(text.data(), 1, text.size(), file);
        written += text.size();
    }
    std::fputs(tail, file);
    std::fclose(file);
    return path.string();
}

// The root of the benchmarks' catalogues, with its two namespaces.
inline constexpr const char* kZELBenchCatalogHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog xmlns=\"urn:zel:bench\" xmlns:x=\"urn:zel:x\">\n";

// One item of the SAX and pull-parser benchmarks' catalogue: namespaced elements with
// attributes, text, an entity and a character reference, a comment.
inline void ZELBenchCatalogItem(unsigned i, std::string& item)
{
    char text[512];
    const int n = std::snprintf(text, sizeof text,
                                "  <item id=\"i%u\" x:kind=\"%s\" price=\"%u.50\">\n"
                                "    <title>Title number %u &amp; its subtitle</title>\n"
                                "    <x:note lang=\"en\">Some text about item %u, priced at &#8364;%u.</x:note>\n"
                                "    <!-- a comment -->\n"
                                "  </item>\n",
                                i, i % 3 ? "book" : "disc", i % 97, i, i, i % 97);
    item.assign(text, static_cast<size_t>(n));
}
