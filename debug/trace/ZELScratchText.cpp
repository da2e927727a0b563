#include "ZELScratchText.h"

void ZELScratchText::GiveBack() { std::string().swap(*text_); }
