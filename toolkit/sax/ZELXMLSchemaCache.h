// Compiled XML Schemas, by target namespace: what PreloadSchema fills and validating
// parses use.
//
// Preload reads a schema document from an input source, compiles it with libxml2 and
// keeps it under its target namespace (the empty string for a schema without one),
// replacing any schema kept for that namespace before. A non-empty schema name must be
// that namespace. Documents the schema includes or imports are read through the
// resolution's entity resolver, else from local files relative to the schema's system
// id; never from the network. Problems go to the reporter (the client's error handler).
//
// A compiled schema is shared: a parse that validates with it holds it, so Clear (or a
// replacement) during the parse does not pull it from under the validator. The cache
// itself is not synchronised; its owner (a reader or builder) is used by one thread.
#pragma once

#include <libxml/xmlschemas.h>

#include <map>
#include <memory>

#include "ZELSAX.h"
#include "ZELSAXEntityResolution.h"
#include "ZELSAXErrorReporter.h"

class ZELXMLSchema {
public:
    ZELXMLSchema(xmlDocPtr document, xmlSchemaPtr schema) : document_(document), schema_(schema) {}
    ~ZELXMLSchema();
    ZELXMLSchema(const ZELXMLSchema&) = delete;
    ZELXMLSchema& operator=(const ZELXMLSchema&) = delete;

    xmlSchemaPtr Get() const { return schema_; }

private:
    xmlDocPtr document_;  // the compiled schema may point into its source document
    xmlSchemaPtr schema_;
};

class ZELXMLSchemaCache {
public:
    // Fails with E_POINTER (no source), the open failure (ZEL_E_XML_IO), E_INVALIDARG (the
    // name is not the target namespace), ZEL_E_XML_PARSE (not a schema; the first problem
    // is the last error) or the error handler's failure code.
    HRESULT Preload(const ZELUnicodeString& schemaName, const ZELISAXInputSource_var& source,
                    const ZELSAXResolution& resolution, ZELSAXErrorReporter& reporter);
    void Clear() { schemas_.clear(); }
    bool IsEmpty() const { return schemas_.empty(); }
    std::shared_ptr<const ZELXMLSchema> Find(const ZELUnicodeString& targetNamespace) const;

private:
    std::map<ZELUnicodeString, std::shared_ptr<const ZELXMLSchema>> schemas_;
};
