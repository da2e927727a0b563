// Helpers for trace tests: building expected texts and capturing what a call prints.
#pragma once

#include <string>
#include <utility>

#include "ZELStdoutCapture.h"

inline std::string Repeat(const std::string& piece, size_t count)
{
    std::string result;
    result.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i) result += piece;
    return result;
}

// What `action` writes to standard output.
template <class Action>
std::string PrintedBy(Action&& action)
{
    ZELStdoutCapture capture;
    std::forward<Action>(action)();
    return capture.Text();
}
