// The exit statuses of zelxmltrace, as --help lists them.
#pragma once

namespace ZELTraceToolExit {

constexpr int Done = 0;      // everything asked for was done
constexpr int Rejected = 1;  // the document, the expression or a call was refused, or output failed
constexpr int Usage = 2;     // the command line is wrong; nothing was run

}  // namespace ZELTraceToolExit
