// Builds and matches the XML context in which a document is read: the native schemas from the
// application's resources (the base shared by every document) or from the document's archive,
// the foreign schemas an archive carries, and the namespace prefixes and schema locations of
// the vocabulary. The host decides which schemas an archive may supply.
#pragma once

#include "CAtlList.h"
#include "CObject.h"
#include "CktXmlContextBuilder.h"

class CString;
class CktDataModelHost;
class CktXmlContext;
class CktXmlSchemaMatchResult;
class CktZipArchive;

class CktDataModelContextBuilder : public CObject, public CktXmlContextBuilder {
    DECLARE_RUNTIME_CLASS(CktDataModelContextBuilder)
public:
    using CktMatchResults = CAtlList<CktXmlSchemaMatchResult*>;

    // For a document without archive (a new document, a raw file).
    explicit CktDataModelContextBuilder(CktDataModelHost* host);
    // For an archive being opened. Neither is owned.
    CktDataModelContextBuilder(CktDataModelHost* host, CktZipArchive* archive);
    ~CktDataModelContextBuilder() override;
    CktDataModelContextBuilder(const CktDataModelContextBuilder&) = delete;
    CktDataModelContextBuilder& operator=(const CktDataModelContextBuilder&) = delete;

    // The schema set every document shares: the native schemas from the resources, prefixes,
    // locations and the ignored locations of the superseded vocabulary.
    void BuildContextBase(CktXmlContext* context) override;
    // A document's own schema set: the archive's foreign and native schemas as the host
    // allows, then prefixes and locations.
    void BuildContext(CktXmlContext* context) override;
    // What the archive's schemas say of themselves, as the host allows; nothing without an
    // archive. The entries are rewound for a later BuildContext.
    void MatchContext(CktXmlContext* context, CktMatchResults& results) override;
    // "_ThoughtLoom": the set the build compiles from the schemas BuildContextBase adds.
    CString GetCompiledSchemaSetName() override;

    void BuildContextForNativeSchemasFromResources(CktXmlContext* context);
    void BuildContextForNativeSchemaFromResources(CktXmlContext* context, const CString& namespaceUri,
                                                  const CString& resourceName);
    void BuildContextForNamespacePrefixes(CktXmlContext* context);
    void BuildContextForNamespaceSchemaLocations(CktXmlContext* context);
    void BuildContextForIgnoredNamespaceSchemaLocations(CktXmlContext* context);
    void BuildContextForNativeSchemasFromArchive(CktXmlContext* context);
    void BuildContextForNativeSchemaFromArchive(CktXmlContext* context, const CString& namespaceUri, const CString& name);
    void BuildContextForForeignSchemasFromArchive(CktXmlContext* context);
    void MatchContextForNativeSchemasFromArchive(CktXmlContext* context, CktMatchResults& results);
    void MatchContextForNativeSchemaFromArchive(CktXmlContext* context, const CString& namespaceUri, const CString& name,
                                                CktMatchResults& results);
    void MatchContextForForeignSchemasFromArchive(CktXmlContext* context, CktMatchResults& results);

    // An entry under "xsd/" that is neither the folder nor a native schema.
    static bool IsForeignSchemaFileName(const CString& name);

private:
    // The native namespaces that a document's own schema set still lacks, from the resources.
    void CompleteNativeSchemasFromResources(CktXmlContext* context);

    CktZipArchive* m_pArchive;
    CktDataModelHost* m_pHost;
};
