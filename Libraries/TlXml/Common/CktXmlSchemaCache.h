// The schemas of one sandbox, keyed by target namespace URI, each with its version and text.
// This base keeps the entries, reads versions and imports from the elements of a schema text
// and matches what a document needs; the parser's cache loads the schemas.
#pragma once

#include "CAtlList.h"
#include "CAtlMap.h"
#include "CString.h"
#include "CktXmlName.h"
#include "CktXmlSchemaCacheInternal.h"
#include "CktXmlSchemaMatchResult.h"
#include "CktXmlService.h"

class CFile;
class CktXmlMemoryFile;
class CktXmlSchema;
class CktXmlSchemaCacheEntry;

class CktXmlSchemaCache : public CktXmlSchemaCacheInternal, public CktXmlService {
    DECLARE_RUNTIME_CLASS(CktXmlSchemaCache)
public:
    // Namespace URI -> schema location.
    using CktSchemaImportMap = CAtlMap<CString, CString>;

    static const CktXmlName XmlSchemaElementQName;                      // xs:schema
    static const CktXmlName XmlSchemaVersionAttributeQName;             // version
    static const CktXmlName XmlSchemaTargetNamespaceAttributeQName;     // targetNamespace
    static const CktXmlName XmlSchemaImportElementQName;                // xs:import
    static const CktXmlName XmlSchemaImportNamespaceAttributeQName;     // namespace
    static const CktXmlName XmlSchemaImportSchemaLocationAttributeQName;  // schemaLocation
    static constexpr char16_t SchemaVersionDotDelimiter = u'.';
    static constexpr char16_t SchemaVersionDashDelimiter = u'-';
    static const char16_t SchemaVersionSuffixReleaseValue[];  // "r"
    static const char16_t SchemaVersionSuffixAlphaValue[];    // "a"

    CktXmlSchemaCache();
    // Deletes the entries.
    ~CktXmlSchemaCache() override;
    CktXmlSchemaCache(const CktXmlSchemaCache&) = delete;
    CktXmlSchemaCache& operator=(const CktXmlSchemaCache&) = delete;

    // CktXmlSchemaCacheInternal
    void OnStartElement(const CktXmlName& name, CktXmlSaxAttributes* attributes, bool& proceed) override;
    void OnEndElement(const CktXmlName& name, bool& proceed) override;
    // Up to four dot-separated 16-bit components a.b.c.d (a highest; fewer fill from the low
    // end, more keep the last four), optionally followed by "-r" or "-a".
    void ParseSchemaVersionString(const CString& text, unsigned long long& version, EktSchemaVersionSuffix& suffix) override;
    void SetParsedSchemaVersion(unsigned long long version) override;
    void SetParsedSchemaVersionSuffix(EktSchemaVersionSuffix suffix) override;

    // The compiled schemas (the parser's grammars), which may include imports.
    virtual long GetCollectionLength();
    virtual CString GetNamespaceUri(long index);
    // The entries.
    virtual int GetSchemasCount();
    virtual POSITION GetFirstSchemaNamespaceUri();
    virtual CString GetNextSchemaNamespaceUri(POSITION& position);
    virtual bool HasSchema(const CString& namespaceUri);
    virtual bool IsInternalSchema(const CString& namespaceUri);
    virtual bool IsAllowedUnknownElementName(const CktXmlName& name);
    // The XML Schema namespace stands for the internal namespace.
    virtual CktXmlSchema* GetSchema(const CString& namespaceUri);
    virtual CktXmlMemoryFile* GetSchemaMemoryFile(const CString& namespaceUri);
    virtual unsigned long long GetSchemaVersion(const CString& namespaceUri);
    virtual unsigned long long GetSchemaBasicVersion(const CString& namespaceUri);

    // What a schema text says of its version, as a new result the caller deletes; null when
    // this cache cannot read schemas. The namespace URI is the key the result is made for.
    virtual CktXmlSchemaMatchResult* MatchSchemaFromUrl(const CString& namespaceUri, const CString& url);
    virtual CktXmlSchemaMatchResult* MatchSchemaFromXmlString(const CString& namespaceUri, const CString& text);
    virtual CktXmlSchemaMatchResult* MatchSchemaFromFile(const CString& encoding, const CString& namespaceUri, CFile* file);
    virtual CktXmlSchemaMatchResult* MatchSchemaFromResource(const CString& encoding, const CString& namespaceUri,
                                                             const CString& resourceName);
    // Adds a schema under the namespace URI unless one is cached for it; internal binds its
    // types to their classes.
    virtual void AddSchemaFromUrl(const CString& namespaceUri, const CString& url, bool internal);
    virtual void AddSchemaFromXmlString(const CString& namespaceUri, const CString& text, bool internal);
    virtual void AddSchemaFromFile(const CString& encoding, const CString& namespaceUri, CFile* file, bool internal);
    virtual void AddSchemaFromResource(const CString& encoding, const CString& namespaceUri, const CString& resourceName,
                                       bool internal);

    virtual CktXmlSchemaCacheEntry* GetSchemaCacheEntry(const CString& namespaceUri);
    // Hands over the parsed version and suffix (then both 0) and moves the parsed imports
    // into the map.
    virtual void OnEndSchemaParsing(unsigned long long& version, EktSchemaVersionSuffix& suffix, CktSchemaImportMap& imports);
    virtual void RemoveAllSchemaCacheEntries();
    virtual void Startup();
    virtual void Shutdown();
    // The compiled schema set the next Startup may load instead of compiling its bundled
    // schemas (a resource name; empty for none).
    void SetCompiledSchemaSetName(const CString& name) { m_compiledSchemaSetName = name; }
    const CString& GetCompiledSchemaSetName() const { return m_compiledSchemaSetName; }
    // Writes the compiled schemas as a set the program can load; false when it cannot.
    virtual bool WriteCompiledSchemaSet(CFile* file);
    // Whether Startup loaded the schemas from the compiled set.
    virtual bool IsFromCompiledSchemaSet() const { return false; }

    // False without a schema of the namespace; true when the requested version's top 16 bits
    // are all set, else when it is at most the cached version. The suffix is not compared.
    bool HasMatchingSchema(const CktXmlSchemaMatchResult* result);
    // Every result matches (an empty list does).
    bool HasMatchingSchemas(const CAtlList<CktXmlSchemaMatchResult*>& results);

    void AddParsedSchemaImport(const CString& namespaceUri, const CString& location);
    void RemoveAllParsedSchemaImports();
    bool IsStopParsing() const { return m_stopParsing; }
    void SetStopParsing(bool stop) { m_stopParsing = stop; }

protected:
    // Enters the entry under its namespace URI; an entry there before is deleted.
    void SetSchemaCacheEntry(CktXmlSchemaCacheEntry* entry);

    CAtlMap<CString, CktXmlSchemaCacheEntry*> m_entries;
    CAtlList<CString> m_allowedElementNames;
    bool m_stopParsing = false;
    unsigned long long m_parsedVersion = 0;
    EktSchemaVersionSuffix m_parsedSuffix = SchemaVersionSuffixNone;
    CktSchemaImportMap m_parsedImports;
    CString m_compiledSchemaSetName;
};
