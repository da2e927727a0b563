// Which rows' courses a debug build prints (ZELXML_TRACE_COURSE), and the printing.
#include "ZELCourseText.h"

#include <cstdio>

#include "ZELTraceSettings.h"

bool ZELCourseWanted(std::string_view title)
{
    const char* wanted = GetTraceCourseTitle();
    return wanted && (std::string_view(wanted) == "*" || title == wanted);
}

void ZELPrintCourse(const std::string& text) { std::printf("%s", text.c_str()); }
