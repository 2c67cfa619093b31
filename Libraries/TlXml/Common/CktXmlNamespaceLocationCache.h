// The schema locations of a sandbox: locations by namespace URI, ignored namespaces and the
// location of the schema without namespace.
#pragma once

#include "CAtlMap.h"
#include "CObject.h"
#include "CRBMultiMap.h"
#include "CString.h"

class CktXmlNamespaceLocationCache : public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlNamespaceLocationCache)
public:
    using CktLocationMap = CRBMultiMap<CString, CString>;

    CktXmlNamespaceLocationCache();
    ~CktXmlNamespaceLocationCache() override;

    void Startup() {}
    void Shutdown() {}

    // Adds the pair unless it is present.
    void AddNamespaceSchemaLocation(const CString& namespaceUri, const CString& location);
    bool HasNamespaceSchemaLocation(const CString& namespaceUri, const CString& location) const;
    // The URI is ignored, or the pair is present.
    bool HasOrIgnoredNamespaceSchemaLocation(const CString& namespaceUri, const CString& location) const;
    // The position of the URI's first location; null when it has none.
    POSITION FindFirstNamespaceSchemaLocation(const CString& namespaceUri) const;
    // The location at the position; the position moves to the URI's next one, null after the last.
    CString GetNextNamespaceSchemaLocation(POSITION& position, const CString& namespaceUri) const;
    const CktLocationMap& GetNamespaceSchemaLocations() const { return m_locations; }
    void AddIgnoredNamespaceSchemaLocation(const CString& namespaceUri);
    bool IsNamespaceSchemaLocationIgnored(const CString& namespaceUri) const;
    void SetNoNamespaceSchemaLocation(const CString& location);
    const CString& GetNoNamespaceSchemaLocation() const { return m_noNamespaceSchemaLocation; }
    bool HasNoNamespaceSchemaLocation() const { return !m_noNamespaceSchemaLocation.IsEmpty(); }

private:
    CktLocationMap m_locations;
    CAtlMap<CString, bool> m_ignoredNamespaces;
    CString m_noNamespaceSchemaLocation;
};
