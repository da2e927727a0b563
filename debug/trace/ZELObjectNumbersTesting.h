// For tests: object numbers on or off within one test program, the numbering begun
// anew (the first address printed afterwards is #1). The environment's setting is read
// once before the first override and applies again after End().
#pragma once

struct ZELObjectNumbersTesting {
    // Numbers from 1 from now on: every number given so far is forgotten.
    static void Start();
    static void End();
};

// Object numbers on for the lifetime of the object.
class ZELScopedObjectNumbers {
public:
    ZELScopedObjectNumbers() { ZELObjectNumbersTesting::Start(); }
    ~ZELScopedObjectNumbers() { ZELObjectNumbersTesting::End(); }
    ZELScopedObjectNumbers(const ZELScopedObjectNumbers&) = delete;
    ZELScopedObjectNumbers& operator=(const ZELScopedObjectNumbers&) = delete;
};
