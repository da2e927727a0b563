// Giving back a description buffer that a very large text grew.
#include "ZELScratchText.h"

void ZELScratchText::GiveBack() { std::string().swap(*text_); }
