// The streaming writer's name and namespace checks, remembered: a document uses the
// same few names and namespace URIs over and over, so each one that passed is kept
// (a small direct-mapped table per kind) and not checked again. Only passes are kept;
// a refusal is checked, and reported, every time.
//
// One writer's, used by one thread at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "ZELUnicodeString.h"
#include "ZELXMLPPTextChecks.h"

class ZELXMLPPCheckCache {
public:
    // ZELXMLPPTextChecks::NCName and NamespaceName, remembered.
    HRESULT NCName(const char* operation, const char* what, const ZELUnicodeString& name)
    {
        return Checked(names_, name, [&] { return ZELXMLPPTextChecks::NCName(operation, what, name); });
    }
    HRESULT NamespaceName(const char* operation, const ZELUnicodeString& uri)
    {
        if (uri.IsEmpty()) return S_OK;
        return Checked(uris_, uri, [&] { return ZELXMLPPTextChecks::NamespaceName(operation, uri); });
    }

private:
    static constexpr size_t kSlots = 64;
    struct Slot {
        bool passed = false;
        ZELUnicodeString text;
    };
    using Table = std::array<Slot, kSlots>;

    static size_t SlotOf(const ZELUnicodeString& text)
    {
        uint32_t hash = 2166136261u;  // FNV-1a
        for (const char c : text.View()) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return hash % kSlots;
    }
    template <class Check>
    static HRESULT Checked(Table& table, const ZELUnicodeString& text, Check check)
    {
        Slot& slot = table[SlotOf(text)];
        if (slot.passed && slot.text == text) return S_OK;
        const HRESULT hr = check();
        if (SUCCEEDED(hr)) {
            slot.text = text;
            slot.passed = true;
        }
        return hr;
    }

    Table names_;
    Table uris_;
};
