/*
 * Decides what the parser gets when it asks for a schema or another outside resource. A schema
 * named by namespace is looked up in the cache first; after that, only the file name in the
 * location counts, and it selects a schema resource of the program. Other requests get an empty
 * source or null, as the constructor's flag says. Each source returned owns a copy of its bytes
 * and passes to the parser, so it depends neither on the cache nor on the loaded file.
 */
#include "CktXercesEntityResolver.h"

#include "CString.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlService.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include <cstring>

namespace {

// A source over a copy of the bytes, which it owns.
xercesc::InputSource* CktXercesEntityResolverCopySource(const unsigned char* bytes, size_t count, const CString& systemId)
{
    // At least one byte is allocated, so that an empty source still has a buffer of its own. The
    // last argument below makes the source delete it.
    auto* copy = new XMLByte[count == 0 ? 1 : count];
    if (count != 0)
        std::memcpy(copy, bytes, count);
    return new xercesc::MemBufInputSource(copy, count, systemId.GetUTF16Ptr(), true);
}

bool CktXercesEntityResolverIsNameUnit(char16_t unit)
{
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9') ||
           unit == u'_' || unit == u'-' || unit == u'.';
}

}  // namespace

CktXercesEntityResolver::CktXercesEntityResolver(CktXmlSchemaCache* cache, bool emptyForOthers)
    : m_pCache(cache), m_emptyForOthers(emptyForOthers)
{
}

CktXercesEntityResolver::~CktXercesEntityResolver() = default;

xercesc::InputSource* CktXercesEntityResolver::resolveEntity(xercesc::XMLResourceIdentifier* resource)
{
    if (resource == nullptr)
        return nullptr;
    switch (resource->getResourceIdentifierType()) {
    case xercesc::XMLResourceIdentifier::SchemaGrammar:
    case xercesc::XMLResourceIdentifier::SchemaImport:
    case xercesc::XMLResourceIdentifier::SchemaInclude:
    case xercesc::XMLResourceIdentifier::SchemaRedefine: {
        const XMLCh* namespaceText = resource->getNameSpace();
        const XMLCh* locationText = resource->getSystemId();
        const CString location = locationText != nullptr ? CString(locationText) : CString();
        // An include or redefine names a part of its own namespace: only the bundle has that.
        const bool byNamespace = resource->getResourceIdentifierType() == xercesc::XMLResourceIdentifier::SchemaGrammar ||
                                 resource->getResourceIdentifierType() == xercesc::XMLResourceIdentifier::SchemaImport;
        if (byNamespace && m_pCache != nullptr && namespaceText != nullptr && *namespaceText != 0) {
            if (const CktXmlMemoryFile* text = m_pCache->GetSchemaMemoryFile(CString(namespaceText))) {
                // An empty cached text counts as not found, and the bundle is tried next.
                if (text->m_fileSize != 0)
                    return CktXercesEntityResolverCopySource(text->m_pBuffer, text->m_fileSize, location);
            }
        }
        // Without a source the parser goes on without the schema: default resolution is off.
        return ResolveBundledSchema(location);
    }
    default:
        // An empty source lets the parse go on as if the resource had no content.
        if (m_emptyForOthers)
            return CktXercesEntityResolverCopySource(nullptr, 0, CString(u"empty"));
        // The parser reports the entity or document type as one it cannot open.
        return nullptr;
    }
}

CString CktXercesEntityResolver::BundledSchemaName(const CString& location)
{
    // Both kinds of slash end a folder: "parts/Base.xsd" has its last one at 5, which leaves
    // "Base.xsd" and then the name "Base".
    const int slash = location.ReverseFindOneOf(CString(u"/\\"));
    const CString fileName = slash >= 0 ? location.Mid(static_cast<unsigned>(slash + 1)) : location;
    const CString extension(u".xsd");
    const int length = fileName.GetLength();
    // The name needs at least one character before the extension, so ".xsd" alone gives an empty
    // result. This also makes name[0] below valid.
    if (length <= extension.GetLength() || fileName.Right(static_cast<unsigned>(extension.GetLength())) != extension)
        return CString();
    const CString name = fileName.Left(static_cast<unsigned>(length - extension.GetLength()));
    if (name[0] == u'.')
        return CString();
    for (int i = 0; i < name.GetLength(); ++i) {
        if (!CktXercesEntityResolverIsNameUnit(name[i]))
            return CString();
    }
    return name;
}

xercesc::InputSource* CktXercesEntityResolver::ResolveBundledSchema(const CString& location)
{
    const CString name = BundledSchemaName(location);
    if (name.IsEmpty())
        return nullptr;
    CktXmlMemoryFile file;
    CktXmlService::LoadResourceIntoXmlMemoryFile(name, CString(CktXmlService::XsdResourceType), file);
    if (file.m_fileSize == 0)
        return nullptr;
    // The source is named after the resource, not after the location the document gave.
    return CktXercesEntityResolverCopySource(file.m_pBuffer, file.m_fileSize, name + CString(u".xsd"));
}

CktXercesEntityResolver& CktXercesEntityResolver::BundleOnly()
{
    // Made on the first call and shared by all callers; without a cache, schemas come from the
    // bundle alone.
    static CktXercesEntityResolver resolver(nullptr);
    return resolver;
}
