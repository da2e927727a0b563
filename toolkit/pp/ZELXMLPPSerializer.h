// The bytes of the streaming writer: the markup libxml2's xmlTextWriter writes for the
// calls the writer makes of it, byte for byte, without its allocations per call.
//
//     ZELXMLPPSerializer out(sink);
//     out.StartDocument("UTF-8", nullptr);   // <?xml version="1.0" encoding="UTF-8"?>\n
//     out.StartElement("a");                 // <a
//     out.Attribute("v", "1 < 2");           //  v="1 &lt; 2"
//     out.Text("x & y");                     // >x &amp; y
//     out.EndElement();                      // </a>  (or /> when nothing came after the tag)
//     out.EndDocument();                     // \n, and everything handed to the sink
//
// Texts are escaped as xmlTextWriter escapes them: & < > " and CR in text; & < > " and
// tab, LF, CR in attribute values, where a character beyond ASCII is a hexadecimal
// character reference until a declaration naming the encoding was written (libxml2
// then knows the document's encoding). Comments, processing instructions, CDATA
// sections, the document type and raw text go as they are. Names and texts are not
// checked: the writer checks them first.
//
// The sink takes the UTF-8 bytes: in runs of at least `run` bytes once that many are
// held (4,000, as libxml2's output buffer hands them on; 1 for a sink that buffers
// itself), and all of them at EndDocument and Flush. Each call answers false when the
// sink failed, or when libxml2's writer would have refused it (an attribute after
// content, an end without a start, a public id without a system id).
//
// Not thread-safe; one writer's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ZELXMLPPSerializer {
public:
    // Where the bytes go; Put answers false on failure (the serializer then stops).
    class Sink {
    public:
        virtual bool Put(const char* bytes, size_t size) = 0;

    protected:
        ~Sink() = default;
    };

    static constexpr size_t kRun = 4000;

    explicit ZELXMLPPSerializer(Sink& sink, size_t run = kRun) : sink_(sink), run_(run) { held_.reserve(run * 2); }

    // `encoding`: the name the declaration gives (null for none); `standalone`: "yes",
    // "no" or null.
    bool StartDocument(const char* encoding, const char* standalone);
    bool StartElement(std::string_view name);
    bool Attribute(std::string_view name, std::string_view value);
    bool Text(std::string_view text);
    bool Comment(std::string_view text);
    // `data` null: no data (and no space after the target).
    bool ProcessingInstruction(std::string_view target, const std::string_view* data);
    bool CData(std::string_view text);
    bool DocumentType(std::string_view name, const std::string_view* publicId, const std::string_view* systemId,
                      const std::string_view* internalSubset);
    bool Raw(std::string_view bytes);
    bool EndElement();
    bool EndDocument();
    // Hands every byte held to the sink.
    bool Flush();

private:
    void CloseTag();
    void Put(std::string_view bytes) { held_.append(bytes); }
    void Put(char c) { held_.push_back(c); }
    void PutEscapedText(std::string_view text);
    void PutEscapedValue(std::string_view value);
    // Hands the held bytes on once a run's worth is held.
    bool Done() { return ok_ && (held_.size() < run_ || Flush()); }

    Sink& sink_;
    size_t run_;
    std::string held_;
    std::string names_;                // the open elements' names, one after the other
    std::vector<size_t> nameStarts_;  // where each begins in names_
    bool tagOpen_ = false;            // "<name" written, its ">" not yet
    bool hexBeyondAscii_ = true;      // in attribute values: until a declaration names the encoding
    bool ok_ = true;
};
