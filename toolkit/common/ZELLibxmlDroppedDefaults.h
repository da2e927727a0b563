// Attribute defaults libxml2 drops from the DTD it builds.
//
// libxml2 2.9 takes an attribute default that is not a legal value of the attribute's
// type (IDREF "42") out of the declaration it keeps, reporting "invalid default value"
// (a validity problem), and yet its parser gives the attribute that default on every
// element that leaves it out: the document holds v="42", its DTD says nothing of it.
// A copy written from that DTD then loses the attribute. The parse notes each dropped
// default from libxml2's report (which carries the element, the attribute and the
// value) and gives the declarations their defaults back, so that the DTD holds what the
// document was parsed by.
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <string>
#include <vector>

class ZELLibxmlDroppedDefaults {
public:
    // Notes the default `error` says was dropped; other errors are no concern of it.
    void Note(const xmlError& error);
    bool Empty() const { return dropped_.empty(); }
    // Gives the declarations of doc's DTDs their dropped defaults back, once each.
    void Restore(xmlDoc* doc);

private:
    struct Dropped {
        std::string element, attribute, value;
    };
    std::vector<Dropped> dropped_;
};
