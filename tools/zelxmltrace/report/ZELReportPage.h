// zelxmltrace report --html OUT: the report of a record as one self-contained page
// (ZELReportPage.html, styles and script inline, nothing fetched): the table per
// operation, the failures, the tree of every call with nested calls folded and
// unfolded, a filter by operation and by receiver or text, failures marked, and the
// coverage of each toolkit interface.
//
// The page is written as the record is read: its head, then each call as it comes
// (the page's script nests them by thread and time, as the report does), then the
// figures once the record has been read, then its end. Nothing of a call is kept.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ZELRecordReader.h"
#include "ZELRecordSummary.h"

class ZELReportPage {
public:
    // Takes the page's bytes in order, piece by piece; false stops the page.
    using Sink = std::function<bool(std::string_view)>;

    ZELReportPage(const std::string& recordName, Sink sink);
    ZELReportPage(const ZELReportPage&) = delete;
    ZELReportPage& operator=(const ZELReportPage&) = delete;

    // A call of the record, in the record's order.
    void Add(const ZELCallEvent& call);
    // The figures and the end of the page. False when the sink refused a piece.
    bool Finish(const ZELRecordSummary& summary, const ZELRecordReading& reading);

private:
    void Flush();

    Sink sink_;
    std::string buffer_;
    std::string tail_;     // the template after the data
    bool firstCall_ = true;
    bool failed_ = false;
};
