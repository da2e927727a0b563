// The scripted fakes' count of themselves.
#include "ZELScriptedFake.h"

#include <atomic>

namespace {
std::atomic<int> liveFakes{0};
}

int ZELFakeLiveCount() { return liveFakes.load(); }

void ZELFakeDetail::CountConstruction() { ++liveFakes; }

void ZELFakeDetail::CountDestruction() { --liveFakes; }
