/*
 * Fills an XML context with the schemas, prefixes and locations a document needs, and matches an
 * archive's own schemas against a context. One table of native schemas drives the resource path
 * and the archive path, and also decides which archive entries count as foreign. Archive entries
 * are shared streams that matching rewinds and building closes, so MatchContext has to run before
 * BuildContext on the same archive. Native schemas the archive did not supply are filled in from
 * the resources before prefixes and locations are registered.
 */
#include "CktDataModelContextBuilder.h"

#include "CString.h"
#include "CktDataModelHost.h"
#include "CktXmlContext.h"
#include "CktXmlSchemaMatchResult.h"
#include "CktZipArchive.h"
#include "CktZipFile.h"
#include "TlDataModelVocabulary.h"
#include "TlXmlConstants.h"

IMPLEMENT_RUNTIME_CLASS(CktDataModelContextBuilder, CObject)

namespace {

// The native namespaces, in the order in which all four are always handled.
struct CktNativeSchema {
    const char16_t* namespaceUri;
    // The resource name finds the schema in the application's resources; the file name below is
    // its entry name in an archive.
    const char16_t* resourceName;
    const char16_t* fileName;
};

// A row added here reaches the schema loops and the foreign check, but not the methods for
// prefixes, locations and ignored locations, which name their namespaces one by one.
const CktNativeSchema CktNativeSchemas[] = {
    {ThoughtLoomCoreNamespaceUri, u"_ThoughtLoomCore", ThoughtLoomCoreFileName},
    {ThoughtLoomDeltaNamespaceUri, u"_ThoughtLoomDelta", ThoughtLoomDeltaFileName},
    {ThoughtLoomPrimitiveNamespaceUri, u"_ThoughtLoomPrimitive", ThoughtLoomPrimitiveFileName},
    {ThoughtLoomApplicationNamespaceUri, u"_ThoughtLoomApplication", ThoughtLoomApplicationFileName},
};

}  // namespace

// With a null archive, BuildContext takes the native schemas from the resources and MatchContext
// does nothing.
CktDataModelContextBuilder::CktDataModelContextBuilder(CktDataModelHost* host) : m_pArchive(nullptr), m_pHost(host) {}

CktDataModelContextBuilder::CktDataModelContextBuilder(CktDataModelHost* host, CktZipArchive* archive)
    : m_pArchive(archive), m_pHost(host)
{
}

CktDataModelContextBuilder::~CktDataModelContextBuilder() = default;

bool CktDataModelContextBuilder::IsForeignSchemaFileName(const CString& name)
{
    // With the folder "xsd/", the name "xsd/" itself fails the length test, "notes.xsd" fails the
    // prefix test and "xsd/notes.xsd" goes on to the comparison with the native names.
    const CString folder(ThoughtLoomXsdFileName);
    if (name.GetLength() <= folder.GetLength() || name.Left(static_cast<unsigned>(folder.GetLength())) != folder)
        return false;
    // Native names are excluded so that the foreign pass neither adds them under their entry
    // comment nor closes them before the native pass gets to them.
    for (const CktNativeSchema& native : CktNativeSchemas) {
        if (name == native.fileName)
            return false;
    }
    return true;
}

// Building.

void CktDataModelContextBuilder::BuildContextBase(CktXmlContext* context)
{
    // Neither host nor archive is consulted, so the native schemas come from the resources
    // whatever the builder was constructed with.
    BuildContextForNativeSchemasFromResources(context);
    BuildContextForNamespacePrefixes(context);
    BuildContextForNamespaceSchemaLocations(context);
    BuildContextForIgnoredNamespaceSchemaLocations(context);
}

void CktDataModelContextBuilder::BuildContext(CktXmlContext* context)
{
    // The host gives permission and the archive supplies the entries, so both are needed. If
    // either is null, the native schemas come from the resources below.
    if (m_pArchive != nullptr && m_pHost != nullptr) {
        if (m_pHost->IsForeignSchemasReadingEnabled())
            BuildContextForForeignSchemasFromArchive(context);
        if (m_pHost->IsNativeSchemasReadingEnabled())
            BuildContextForNativeSchemasFromArchive(context);
    }
    // Has to follow the archive passes, because it fills only namespaces the context still lacks.
    // If the archive gave just the core schema, the other three are loaded here; run earlier, it
    // would put the resource versions in first.
    CompleteNativeSchemasFromResources(context);
    BuildContextForNamespacePrefixes(context);
    BuildContextForNamespaceSchemaLocations(context);
    BuildContextForIgnoredNamespaceSchemaLocations(context);
}

void CktDataModelContextBuilder::CompleteNativeSchemasFromResources(CktXmlContext* context)
{
    // A document's schema set made for foreign schemas alone, or from an archive that carries
    // only some native schemas, would otherwise lack the vocabulary of the document itself.
    for (const CktNativeSchema& native : CktNativeSchemas) {
        if (!context->HasSchema(CString(native.namespaceUri)))
            BuildContextForNativeSchemaFromResources(context, CString(native.namespaceUri), CString(native.resourceName));
    }
}

void CktDataModelContextBuilder::BuildContextForNativeSchemasFromResources(CktXmlContext* context)
{
    for (const CktNativeSchema& native : CktNativeSchemas)
        BuildContextForNativeSchemaFromResources(context, CString(native.namespaceUri), CString(native.resourceName));
}

void CktDataModelContextBuilder::BuildContextForNativeSchemaFromResources(CktXmlContext* context, const CString& namespaceUri,
                                                                          const CString& resourceName)
{
    // The last argument is true for native schemas, from the resources as well as from an archive,
    // and false for foreign ones. The two native paths have to agree on it.
    context->AddSchemaFromResource(CString(XmlUtf8Encoding), namespaceUri, resourceName, true);
}

void CktDataModelContextBuilder::BuildContextForNamespacePrefixes(CktXmlContext* context)
{
    context->AddRootNamespacePrefix(CString(ThoughtLoomCoreNamespaceUri), CString(ThoughtLoomCoreNamespacePrefix));
    context->AddRootNamespacePrefix(CString(ThoughtLoomPrimitiveNamespaceUri), CString(ThoughtLoomPrimitiveNamespacePrefix));
    context->AddRootNamespacePrefix(CString(ThoughtLoomApplicationNamespaceUri),
                                    CString(ThoughtLoomApplicationNamespacePrefix));
    // The delta namespace has its prefix reserved, not added as a root prefix like the three
    // above, and XHTML is reserved without a prefix.
    context->ReserveNamespacePrefix(CString(ThoughtLoomDeltaNamespaceUri), CString(ThoughtLoomDeltaNamespacePrefix));
    context->ReserveUnprefixedNamespace(CString(XhtmlNamespaceUri));
}

void CktDataModelContextBuilder::BuildContextForNamespaceSchemaLocations(CktXmlContext* context)
{
    context->AddNamespaceSchemaLocation(CString(ThoughtLoomCoreNamespaceUri), CString(ThoughtLoomCoreNamespaceLocation));
    context->AddNamespaceSchemaLocation(CString(ThoughtLoomPrimitiveNamespaceUri),
                                        CString(ThoughtLoomPrimitiveNamespaceLocation));
    context->AddNamespaceSchemaLocation(CString(ThoughtLoomApplicationNamespaceUri),
                                        CString(ThoughtLoomApplicationNamespaceLocation));
    // Delta gets a location like the other native namespaces, although it has no root prefix.
    context->AddNamespaceSchemaLocation(CString(ThoughtLoomDeltaNamespaceUri), CString(ThoughtLoomDeltaNamespaceLocation));
}

void CktDataModelContextBuilder::BuildContextForIgnoredNamespaceSchemaLocations(CktXmlContext* context)
{
    // Each native namespace has a superseded counterpart here. These are only registered as
    // ignored; no schema, prefix or location is added for them.
    context->AddIgnoredNamespaceSchemaLocation(CString(NotSupportedThoughtLoomCoreNamespaceUri));
    context->AddIgnoredNamespaceSchemaLocation(CString(NotSupportedThoughtLoomPrimitiveNamespaceUri));
    context->AddIgnoredNamespaceSchemaLocation(CString(NotSupportedThoughtLoomApplicationNamespaceUri));
    context->AddIgnoredNamespaceSchemaLocation(CString(NotSupportedThoughtLoomDeltaNamespaceUri));
}

void CktDataModelContextBuilder::BuildContextForNativeSchemasFromArchive(CktXmlContext* context)
{
    for (const CktNativeSchema& native : CktNativeSchemas)
        BuildContextForNativeSchemaFromArchive(context, CString(native.namespaceUri), CString(native.fileName));
}

void CktDataModelContextBuilder::BuildContextForNativeSchemaFromArchive(CktXmlContext* context, const CString& namespaceUri,
                                                                        const CString& name)
{
    // An entry that is absent or already closed is skipped without an error, and
    // CompleteNativeSchemasFromResources then supplies that namespace during BuildContext.
    CktZipFile* entry = m_pArchive->FindFile(name);
    if (entry == nullptr || entry->IsClosed())
        return;
    // Under the namespace of the constant, whatever the entry's comment says.
    context->AddSchemaFromFile(CString(XmlUtf8Encoding), namespaceUri, entry, true);
    // The schema has been read from the stream. Once closed, the entry is passed over by a later
    // match or build on the same archive.
    entry->Close();
}

void CktDataModelContextBuilder::BuildContextForForeignSchemasFromArchive(CktXmlContext* context)
{
    // The archive methods use m_pArchive without a test of their own; BuildContext and
    // MatchContext make it for them. A direct caller must have constructed the builder with an
    // archive.
    const CktZipArchive::CktZipFileMap& files = m_pArchive->GetFileMap();
    for (POSITION pos = files.GetStartPosition(); pos != nullptr;) {
        // GetNext moves the position on before the entry is examined, so the continue below cannot
        // stall the loop.
        const CktZipArchive::CktZipFileMap::CPair* pair = files.GetNext(pos);
        CktZipFile* entry = pair->m_value;
        if (entry == nullptr || !IsForeignSchemaFileName(pair->m_key) || entry->IsClosed())
            continue;
        // No constant exists for a foreign namespace, so the entry's comment supplies it, unlike
        // in the native pass.
        context->AddSchemaFromFile(CString(XmlUtf8Encoding), entry->GetComment(), entry, false);
        entry->Close();
    }
}

CString CktDataModelContextBuilder::GetCompiledSchemaSetName()
{
    return CString(u"_ThoughtLoom");
}

// Matching.

void CktDataModelContextBuilder::MatchContext(CktXmlContext* context, CktMatchResults& results)
{
    // Unlike BuildContext there is no fallback to the resources: without an archive or a host the
    // list stays as it was received. Otherwise foreign results are appended before native ones.
    if (m_pArchive == nullptr || m_pHost == nullptr)
        return;
    if (m_pHost->IsForeignSchemasReadingEnabled())
        MatchContextForForeignSchemasFromArchive(context, results);
    if (m_pHost->IsNativeSchemasReadingEnabled())
        MatchContextForNativeSchemasFromArchive(context, results);
}

void CktDataModelContextBuilder::MatchContextForNativeSchemasFromArchive(CktXmlContext* context, CktMatchResults& results)
{
    for (const CktNativeSchema& native : CktNativeSchemas)
        MatchContextForNativeSchemaFromArchive(context, CString(native.namespaceUri), CString(native.fileName), results);
}

void CktDataModelContextBuilder::MatchContextForNativeSchemaFromArchive(CktXmlContext* context, const CString& namespaceUri,
                                                                        const CString& name, CktMatchResults& results)
{
    CktZipFile* entry = m_pArchive->FindFile(name);
    if (entry == nullptr || entry->IsClosed())
        return;
    // A null result adds nothing to the list, yet the entry is still rewound. The results are not
    // freed here; they pass to whoever holds the list.
    if (CktXmlSchemaMatchResult* result =
            context->MatchSchemaFromFile(CString(XmlUtf8Encoding), namespaceUri, entry))
        results.AddTail(result);
    // Matching moves the read position, and a build starting from there would not see the
    // beginning of the schema. The entry is left open because the build skips closed ones.
    entry->Seek(0, CFile::begin);
}

void CktDataModelContextBuilder::MatchContextForForeignSchemasFromArchive(CktXmlContext* context, CktMatchResults& results)
{
    const CktZipArchive::CktZipFileMap& files = m_pArchive->GetFileMap();
    for (POSITION pos = files.GetStartPosition(); pos != nullptr;) {
        const CktZipArchive::CktZipFileMap::CPair* pair = files.GetNext(pos);
        CktZipFile* entry = pair->m_value;
        // The same filter as in the foreign build pass, so the entries matched are those a
        // following build would add.
        if (entry == nullptr || !IsForeignSchemaFileName(pair->m_key) || entry->IsClosed())
            continue;
        if (CktXmlSchemaMatchResult* result =
                context->MatchSchemaFromFile(CString(XmlUtf8Encoding), entry->GetComment(), entry))
            results.AddTail(result);
        // Done for each entry that was matched, with or without a result, so that the foreign
        // build pass can read it from its first byte.
        entry->Seek(0, CFile::begin);
    }
}
