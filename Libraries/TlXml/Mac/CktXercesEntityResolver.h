// The only way outside input reaches anything beyond the document itself. Schemas asked for
// by an import or a schema-location hint are served from the schema cache of the reader's
// sandbox (by namespace) or from the bundle's Schemas folder (by the file name at the end of
// the location), included ones from the bundle only; nothing else is served and nothing is
// ever fetched. External entities
// and DTDs are not served: a parse that needs one fails.
#pragma once

#include <xercesc/util/XMLEntityResolver.hpp>

class CString;
class CktXmlSchemaCache;

class CktXercesEntityResolver : public xercesc::XMLEntityResolver {
public:
    // The cache (not owned) may be null. With emptyForOthers a document type or an entity gets
    // an empty text instead of none, so that a parser with its own resolution on (the one
    // that compiles schemas) never looks for it elsewhere.
    explicit CktXercesEntityResolver(CktXmlSchemaCache* cache, bool emptyForOthers = false);
    ~CktXercesEntityResolver() override;
    CktXercesEntityResolver(const CktXercesEntityResolver&) = delete;
    CktXercesEntityResolver& operator=(const CktXercesEntityResolver&) = delete;

    xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* resource) override;

    // A new source over the bundled schema that the location names ("Core.xsd",
    // "http://host/path/Core.xsd" and "file:///any/Core.xsd" all name the resource "Core"),
    // or null when the location names none.
    static xercesc::InputSource* ResolveBundledSchema(const CString& location);
    // The resource name a schema location stands for; empty when it stands for none.
    static CString BundledSchemaName(const CString& location);
    // The resolver of readers that have no schema cache: bundled schemas only.
    static CktXercesEntityResolver& BundleOnly();

private:
    CktXmlSchemaCache* m_pCache;
    bool m_emptyForOthers;
};
