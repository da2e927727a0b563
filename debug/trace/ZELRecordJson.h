// The JSON text of a trace record's events, made from the pieces a traced thread put
// together (ZELRecordPieces) by whoever writes them to the file: the record's writer
// thread, or the thread handing them in where there is none.
//
// Each event is a complete event of the Trace Event Format on a line of its own,
// preceded by ",\n":
//
//     {"name":"<title>","cat":"<interface>","ph":"X","pid":<pid>,"tid":<tid>,"ts":<start>,
//      "args":{"seq":<n>,"receiver":"<text>","arguments":[{"index":<i>,"role":"input",
//      "text":"<text>"},...],"result":"0x<8 digits>","error":"<message>","stack":["<frame>",...]},
//      "dur":<duration>}
//
// (on one line, with no spaces). Times are microseconds with three decimals.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ZELRecordBuffer.h"

class ZELRecordJson {
public:
    // Appends to `out` the text of the whole events in `pieces`, recorded by thread
    // `tid` of process `pid`.
    void Append(ZELRecordBuffer& out, std::string_view pieces, int64_t pid, int64_t tid);

private:
    // The start of an event of one operation, up to its time: ",\n{"name":"<title>",
    // "cat":"<interface>","ph":"X","pid":<pid>,"tid":<tid>,"ts":", escaped once and kept
    // by the title's address (a literal, TracedCall says, so few of them and never
    // rewritten), its process and thread ids those of the last events it started.
    struct Head {
        std::string_view title;  // the literal's own bytes: known by their address
        std::string text;
        size_t named = 0;  // the length of the text before the ids
        int64_t pid = 0;
        int64_t tid = 0;
    };
    static constexpr unsigned kHeadBits = 9;
    static constexpr size_t kHeads = size_t{1} << kHeadBits;
    const std::string& HeadOf(std::string_view title, int64_t pid, int64_t tid)
    {
        const auto address = reinterpret_cast<uintptr_t>(title.data());
        Head& head = heads_[(address * 0x9E3779B97F4A7C15ull) >> (64 - kHeadBits)];
        if (head.title.data() != title.data() || head.title.size() != title.size() || head.pid != pid ||
            head.tid != tid) [[unlikely]]
            SetHead(head, title, pid, tid);
        return head.text;
    }
    void SetHead(Head& head, std::string_view title, int64_t pid, int64_t tid);

    std::unique_ptr<Head[]> heads_ = std::make_unique<Head[]>(kHeads);
};
