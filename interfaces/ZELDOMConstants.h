// Code values of the DOM interfaces: node types, node filter answers, what-to-show
// bits, and the HRESULTs by which a DOM operation reports a DOM exception.
//
// Kept apart from ZELDOM.h so that code which only prints or compares codes (the trace
// describers, the toolkit's error mapping) needs no interface declarations.
#pragma once

#include <cstdint>

#include "ZELTypes.h"

// Node types, as ZELIDOMNode::GetNodeType answers them (DOM Level 2 codes).
inline constexpr int32_t ZELDOM_ELEMENT_NODE = 1;
inline constexpr int32_t ZELDOM_ATTRIBUTE_NODE = 2;
inline constexpr int32_t ZELDOM_TEXT_NODE = 3;
inline constexpr int32_t ZELDOM_CDATA_SECTION_NODE = 4;
inline constexpr int32_t ZELDOM_ENTITY_REFERENCE_NODE = 5;
inline constexpr int32_t ZELDOM_ENTITY_NODE = 6;
inline constexpr int32_t ZELDOM_PROCESSING_INSTRUCTION_NODE = 7;
inline constexpr int32_t ZELDOM_COMMENT_NODE = 8;
inline constexpr int32_t ZELDOM_DOCUMENT_NODE = 9;
inline constexpr int32_t ZELDOM_DOCUMENT_TYPE_NODE = 10;
inline constexpr int32_t ZELDOM_DOCUMENT_FRAGMENT_NODE = 11;
inline constexpr int32_t ZELDOM_NOTATION_NODE = 12;

inline constexpr bool ZELDOMIsKnownNodeType(int32_t type)
{
    return type >= ZELDOM_ELEMENT_NODE && type <= ZELDOM_NOTATION_NODE;
}

// Answers of ZELIDOMNodeFilter::AcceptNode. These are the toolkit's own codes, counted
// from 0; they are not the 1, 2, 3 of the W3C recommendation.
inline constexpr uint32_t ZELDOM_FILTER_ACCEPT = 0;
inline constexpr uint32_t ZELDOM_FILTER_REJECT = 1;
inline constexpr uint32_t ZELDOM_FILTER_SKIP = 2;

// What-to-show bits of node iterators and tree walkers (W3C Traversal values): the bit
// of node type t is 1 << (t - 1).
inline constexpr uint32_t ZELDOM_SHOW_ALL = 0xFFFFFFFFu;
inline constexpr uint32_t ZELDOM_SHOW_ELEMENT = 0x00000001u;
inline constexpr uint32_t ZELDOM_SHOW_ATTRIBUTE = 0x00000002u;
inline constexpr uint32_t ZELDOM_SHOW_TEXT = 0x00000004u;
inline constexpr uint32_t ZELDOM_SHOW_CDATA_SECTION = 0x00000008u;
inline constexpr uint32_t ZELDOM_SHOW_ENTITY_REFERENCE = 0x00000010u;
inline constexpr uint32_t ZELDOM_SHOW_ENTITY = 0x00000020u;
inline constexpr uint32_t ZELDOM_SHOW_PROCESSING_INSTRUCTION = 0x00000040u;
inline constexpr uint32_t ZELDOM_SHOW_COMMENT = 0x00000080u;
inline constexpr uint32_t ZELDOM_SHOW_DOCUMENT = 0x00000100u;
inline constexpr uint32_t ZELDOM_SHOW_DOCUMENT_TYPE = 0x00000200u;
inline constexpr uint32_t ZELDOM_SHOW_DOCUMENT_FRAGMENT = 0x00000400u;
inline constexpr uint32_t ZELDOM_SHOW_NOTATION = 0x00000800u;

// The what-to-show bit of a node type; 0 for a code outside 1 to 12.
inline constexpr uint32_t ZELDOMShowBit(int32_t type)
{
    return ZELDOMIsKnownNodeType(type) ? (1u << (type - 1)) : 0u;
}

// DOM exception codes (DOM Level 2 numbering).
inline constexpr int32_t ZELDOM_INDEX_SIZE_ERR = 1;
inline constexpr int32_t ZELDOM_DOMSTRING_SIZE_ERR = 2;
inline constexpr int32_t ZELDOM_HIERARCHY_REQUEST_ERR = 3;
inline constexpr int32_t ZELDOM_WRONG_DOCUMENT_ERR = 4;
inline constexpr int32_t ZELDOM_INVALID_CHARACTER_ERR = 5;
inline constexpr int32_t ZELDOM_NO_DATA_ALLOWED_ERR = 6;
inline constexpr int32_t ZELDOM_NO_MODIFICATION_ALLOWED_ERR = 7;
inline constexpr int32_t ZELDOM_NOT_FOUND_ERR = 8;
inline constexpr int32_t ZELDOM_NOT_SUPPORTED_ERR = 9;
inline constexpr int32_t ZELDOM_INUSE_ATTRIBUTE_ERR = 10;
inline constexpr int32_t ZELDOM_INVALID_STATE_ERR = 11;
inline constexpr int32_t ZELDOM_SYNTAX_ERR = 12;
inline constexpr int32_t ZELDOM_INVALID_MODIFICATION_ERR = 13;
inline constexpr int32_t ZELDOM_NAMESPACE_ERR = 14;
inline constexpr int32_t ZELDOM_INVALID_ACCESS_ERR = 15;

// A DOM operation that raises DOM exception `code` fails with 0x80A40000 | code:
// severity error, facility 0xA4 (the DOM's own), the code in the low 16 bits. One
// HRESULT per code, so a caller can tell the exception from the result alone.
inline constexpr uint32_t ZELDOM_E_FACILITY_BASE = 0x80A40000u;

inline constexpr HRESULT ZELDOMExceptionResult(int32_t code)
{
    return ZEL_HR(ZELDOM_E_FACILITY_BASE | (static_cast<uint32_t>(code) & 0xFFFFu));
}

// The DOM exception code carried by `hr`; 0 when hr is not one of the 15 DOM
// exception results.
inline constexpr int32_t ZELDOMExceptionCode(HRESULT hr)
{
    const uint32_t value = static_cast<uint32_t>(hr);
    if ((value & 0xFFFF0000u) != ZELDOM_E_FACILITY_BASE) return 0;
    const int32_t code = static_cast<int32_t>(value & 0xFFFFu);
    return (code >= ZELDOM_INDEX_SIZE_ERR && code <= ZELDOM_INVALID_ACCESS_ERR) ? code : 0;
}

#define ZELDOM_E_INDEX_SIZE ZEL_HR(0x80A40001u)
#define ZELDOM_E_DOMSTRING_SIZE ZEL_HR(0x80A40002u)
#define ZELDOM_E_HIERARCHY_REQUEST ZEL_HR(0x80A40003u)
#define ZELDOM_E_WRONG_DOCUMENT ZEL_HR(0x80A40004u)
#define ZELDOM_E_INVALID_CHARACTER ZEL_HR(0x80A40005u)
#define ZELDOM_E_NO_DATA_ALLOWED ZEL_HR(0x80A40006u)
#define ZELDOM_E_NO_MODIFICATION_ALLOWED ZEL_HR(0x80A40007u)
#define ZELDOM_E_NOT_FOUND ZEL_HR(0x80A40008u)
#define ZELDOM_E_NOT_SUPPORTED ZEL_HR(0x80A40009u)
#define ZELDOM_E_INUSE_ATTRIBUTE ZEL_HR(0x80A4000Au)
#define ZELDOM_E_INVALID_STATE ZEL_HR(0x80A4000Bu)
#define ZELDOM_E_SYNTAX ZEL_HR(0x80A4000Cu)
#define ZELDOM_E_INVALID_MODIFICATION ZEL_HR(0x80A4000Du)
#define ZELDOM_E_NAMESPACE ZEL_HR(0x80A4000Eu)
#define ZELDOM_E_INVALID_ACCESS ZEL_HR(0x80A4000Fu)
