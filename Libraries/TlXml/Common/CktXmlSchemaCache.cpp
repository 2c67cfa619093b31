/*
 * Keeps schema entries by namespace URI, owning them, and gathers facts about a schema while its
 * text is parsed. OnStartElement puts the version, suffix and imports it meets into member fields;
 * OnEndSchemaParsing hands them out and resets them, so it belongs between one parse and the next.
 * Version matching compares a requested packed number with that of the cached entry. The methods
 * that read or add schemas do nothing in this base; a derived class enters what it loads through
 * SetSchemaCacheEntry.
 */
#include "CktXmlSchemaCache.h"

#include "CktXmlException.h"
#include "CktXmlSaxAttributes.h"
#include "CktXmlSchemaCacheEntry.h"
#include "CktXmlSchemaMatchResult.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

#include <cstdint>

IMPLEMENT_RUNTIME_CLASS(CktXmlSchemaCache, CktXmlService)

const CktXmlName CktXmlSchemaCache::XmlSchemaElementQName(CString(XmlSchemaNamespaceUri), CString(u"schema"));
const CktXmlName CktXmlSchemaCache::XmlSchemaVersionAttributeQName(CString(XmlSchemaNamespaceUri), CString(u"version"));
const CktXmlName CktXmlSchemaCache::XmlSchemaTargetNamespaceAttributeQName(CString(XmlSchemaNamespaceUri),
                                                                           CString(u"targetNamespace"));
const CktXmlName CktXmlSchemaCache::XmlSchemaImportElementQName(CString(XmlSchemaNamespaceUri), CString(u"import"));
const CktXmlName CktXmlSchemaCache::XmlSchemaImportNamespaceAttributeQName(CString(XmlSchemaNamespaceUri),
                                                                           CString(u"namespace"));
const CktXmlName CktXmlSchemaCache::XmlSchemaImportSchemaLocationAttributeQName(CString(XmlSchemaNamespaceUri),
                                                                                CString(u"schemaLocation"));
const char16_t CktXmlSchemaCache::SchemaVersionSuffixReleaseValue[] = u"r";
const char16_t CktXmlSchemaCache::SchemaVersionSuffixAlphaValue[] = u"a";

namespace {

// A version component as the C library reads an integer (leading white space, a sign, decimal
// digits; no digits give 0), cut to its low 16 bits.
uint64_t CktXmlSchemaVersionComponent(const CString& text)
{
    const int length = text.GetLength();
    int i = 0;
    while (i < length && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    uint64_t value = 0;
    for (; i < length && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (value < (uint64_t(1) << 62))
            value = value * 10 + static_cast<uint64_t>(text[i] - u'0');
    }
    // Negation is two's complement, so "-1" becomes all ones and leaves here as 0xFFFF. As the
    // first of four components that sets the top 16 bits, which HasMatchingSchema accepts against
    // any cached version.
    if (negative)
        value = ~value + 1;
    // The cut keeps a component from spilling into its neighbours in the packed version: 65537
    // gives 1.
    return value & 0xFFFF;
}

// The value of the attribute whose local name, taken in the XML Schema namespace, is the name.
bool CktXmlSchemaAttributeValue(CktXmlSaxAttributes* attributes, const CktXmlName& name, CString& value)
{
    // The attribute's own namespace is not asked for; its local name is put into the XML Schema
    // namespace to compare with the constants. The loop runs to the end, so the last match wins.
    // Without a match, or with null attributes, value stays as the caller set it.
    bool found = false;
    const unsigned count = attributes != nullptr ? attributes->getLength() : 0;
    for (unsigned i = 0; i < count; ++i) {
        CString localName;
        attributes->getLocalName(i, localName);
        if (CktXmlName(CString(XmlSchemaNamespaceUri), localName) == name) {
            attributes->getValue(i, value);
            found = true;
        }
    }
    return found;
}

}  // namespace

CktXmlSchemaCache::CktXmlSchemaCache() : m_entries(17, 0.75f, 0.25f, 2.25f, 10), m_allowedElementNames(10),
                                         m_parsedImports(17, 0.75f, 0.25f, 2.25f, 10)
{
}

CktXmlSchemaCache::~CktXmlSchemaCache()
{
    // The map holds plain pointers, so the entries must be deleted before it goes. In a destructor
    // the virtual call reaches this class's version, not an override in a derived class.
    RemoveAllSchemaCacheEntries();
}

void CktXmlSchemaCache::OnStartElement(const CktXmlName& name, CktXmlSaxAttributes* attributes, bool& proceed)
{
    // A CktXmlException does not leave this callback: it is turned into proceed = false, which
    // asks the parse to stop. Other exception types pass through.
    try {
        if (name == XmlSchemaElementQName) {
            CString versionText;
            CString targetNamespace;
            CktXmlSchemaAttributeValue(attributes, XmlSchemaVersionAttributeQName, versionText);
            CktXmlSchemaAttributeValue(attributes, XmlSchemaTargetNamespaceAttributeQName, targetNamespace);
            unsigned long long version = 0;
            EktSchemaVersionSuffix suffix = SchemaVersionSuffixNone;
            // The version is stored before the duplicate check, so OnEndSchemaParsing can still
            // report it for a schema whose namespace is already cached. A missing version
            // attribute leaves the text empty and gives version 0 without a suffix.
            ParseSchemaVersionString(versionText, version, suffix);
            SetParsedSchemaVersion(version);
            SetParsedSchemaVersionSuffix(suffix);
            if (HasSchema(targetNamespace)) {
                // The flag outlasts this call and tells a stop for an already cached namespace
                // from one caused by an exception, which sets only proceed. It stays set until
                // SetStopParsing(false).
                m_stopParsing = true;
                proceed = false;
            } else {
                proceed = true;
            }
        } else if (name == XmlSchemaImportElementQName) {
            CString importNamespace;
            CString location;
            CktXmlSchemaAttributeValue(attributes, XmlSchemaImportNamespaceAttributeQName, importNamespace);
            CktXmlSchemaAttributeValue(attributes, XmlSchemaImportSchemaLocationAttributeQName, location);
            // Either attribute may be absent and is then recorded as an empty string.
            AddParsedSchemaImport(importNamespace, location);
            proceed = true;
        } else {
            proceed = true;
        }
    } catch (CktXmlException&) {
        proceed = false;
    }
}

void CktXmlSchemaCache::OnEndElement(const CktXmlName&, bool& proceed)
{
    proceed = true;
}

void CktXmlSchemaCache::ParseSchemaVersionString(const CString& text, unsigned long long& version,
                                                 EktSchemaVersionSuffix& suffix)
{
    // Each dot moves what has been read 16 bits up and makes room for the next component.
    // "1.2.3-a" goes from 0x10000 through 0x100020000 to 0x100020003 with the alpha suffix. With
    // "1.2.3.4.5" the fourth shift pushes the 1 out at the top, leaving 0x0002000300040005.
    version = 0;
    suffix = SchemaVersionSuffixNone;
    int start = 0;
    for (int dot; (dot = text.Find(CString(SchemaVersionDotDelimiter), start)) >= 0; start = dot + 1) {
        version |= CktXmlSchemaVersionComponent(text.Mid(static_cast<unsigned>(start), static_cast<unsigned>(dot - start)));
        version <<= 16;
    }
    CString last = text.Mid(static_cast<unsigned>(start));
    // The suffix is looked for only after the last dot, so a dash in an earlier component is read
    // as a minus sign. In the last component a leading dash starts the suffix instead: "-1" alone
    // gives version 0.
    const int dash = last.Find(CString(SchemaVersionDashDelimiter));
    if (dash >= 0) {
        CString suffixText = last.Mid(static_cast<unsigned>(dash + 1));
        // Lowering the case lets "R" and "A" count too. An unknown suffix is no error: it is cut
        // off below and reported as none.
        suffixText.MakeLower();
        if (suffixText == SchemaVersionSuffixReleaseValue)
            suffix = SchemaVersionSuffixRelease;
        else if (suffixText == SchemaVersionSuffixAlphaValue)
            suffix = SchemaVersionSuffixAlpha;
        last = last.Left(static_cast<unsigned>(dash));
    }
    version |= CktXmlSchemaVersionComponent(last);
}

void CktXmlSchemaCache::SetParsedSchemaVersion(unsigned long long version)
{
    m_parsedVersion = version;
}

void CktXmlSchemaCache::SetParsedSchemaVersionSuffix(EktSchemaVersionSuffix suffix)
{
    m_parsedSuffix = suffix;
}

long CktXmlSchemaCache::GetCollectionLength()
{
    return 0;
}

CString CktXmlSchemaCache::GetNamespaceUri(long)
{
    return CString();
}

int CktXmlSchemaCache::GetSchemasCount()
{
    return static_cast<int>(m_entries.GetCount());
}

POSITION CktXmlSchemaCache::GetFirstSchemaNamespaceUri()
{
    return m_entries.GetStartPosition();
}

CString CktXmlSchemaCache::GetNextSchemaNamespaceUri(POSITION& position)
{
    // A null position marks the end of the walk and gives an empty string instead of reaching the
    // map.
    if (position == nullptr)
        return CString();
    return m_entries.GetNextKey(position);
}

bool CktXmlSchemaCache::HasSchema(const CString& namespaceUri)
{
    // Tells only that an entry exists; GetSchema may still return null for it when the entry holds
    // no compiled schema.
    return m_entries.Lookup(namespaceUri) != nullptr;
}

bool CktXmlSchemaCache::IsInternalSchema(const CString& namespaceUri)
{
    const CktXmlSchemaCacheEntry* entry = GetSchemaCacheEntry(namespaceUri);
    return entry != nullptr && entry->GetStatus() == SchemaStatusInternal;
}

bool CktXmlSchemaCache::IsAllowedUnknownElementName(const CktXmlName& name)
{
    // Only the local name counts, so an allowed name is accepted in whatever namespace it appears.
    return m_allowedElementNames.Find(name.GetLocalName()) != nullptr;
}

CktXmlSchema* CktXmlSchemaCache::GetSchema(const CString& namespaceUri)
{
    const CktXmlSchemaCacheEntry* entry =
        GetSchemaCacheEntry(namespaceUri == XmlSchemaNamespaceUri ? CString(XmlInternalNamespaceUri) : namespaceUri);
    return entry != nullptr ? entry->GetSchema() : nullptr;
}

CktXmlMemoryFile* CktXmlSchemaCache::GetSchemaMemoryFile(const CString& namespaceUri)
{
    // Unlike GetSchema, this takes the URI as given: the XML Schema namespace is not redirected to
    // the internal one here, nor in the version getters.
    const CktXmlSchemaCacheEntry* entry = GetSchemaCacheEntry(namespaceUri);
    return entry != nullptr ? entry->GetText() : nullptr;
}

unsigned long long CktXmlSchemaCache::GetSchemaVersion(const CString& namespaceUri)
{
    // 0 stands both for a missing entry and for a schema without a version; HasSchema tells them
    // apart.
    const CktXmlSchemaCacheEntry* entry = GetSchemaCacheEntry(namespaceUri);
    return entry != nullptr ? entry->GetVersion() : 0;
}

unsigned long long CktXmlSchemaCache::GetSchemaBasicVersion(const CString& namespaceUri)
{
    const CktXmlSchemaCacheEntry* entry = GetSchemaCacheEntry(namespaceUri);
    return entry != nullptr ? entry->GetBasicVersion() : 0;
}

CktXmlSchemaMatchResult* CktXmlSchemaCache::MatchSchemaFromUrl(const CString&, const CString&)
{
    return nullptr;
}

CktXmlSchemaMatchResult* CktXmlSchemaCache::MatchSchemaFromXmlString(const CString&, const CString&)
{
    return nullptr;
}

CktXmlSchemaMatchResult* CktXmlSchemaCache::MatchSchemaFromFile(const CString&, const CString&, CFile*)
{
    return nullptr;
}

CktXmlSchemaMatchResult* CktXmlSchemaCache::MatchSchemaFromResource(const CString&, const CString&, const CString&)
{
    return nullptr;
}

bool CktXmlSchemaCache::WriteCompiledSchemaSet(CFile*)
{
    return false;
}

void CktXmlSchemaCache::AddSchemaFromUrl(const CString&, const CString&, bool) {}

void CktXmlSchemaCache::AddSchemaFromXmlString(const CString&, const CString&, bool) {}

void CktXmlSchemaCache::AddSchemaFromFile(const CString&, const CString&, CFile*, bool) {}

void CktXmlSchemaCache::AddSchemaFromResource(const CString&, const CString&, const CString&, bool) {}

CktXmlSchemaCacheEntry* CktXmlSchemaCache::GetSchemaCacheEntry(const CString& namespaceUri)
{
    // The returned entry still belongs to the cache, and the pointer is dead once the entry is
    // replaced or all entries are removed.
    const auto* pair = m_entries.Lookup(namespaceUri);
    return pair != nullptr ? pair->m_value : nullptr;
}

void CktXmlSchemaCache::OnEndSchemaParsing(unsigned long long& version, EktSchemaVersionSuffix& suffix,
                                           CktSchemaImportMap& imports)
{
    // The fields are cleared after the copy so that a following schema without a version does not
    // inherit this one's. The stop flag is not touched.
    version = m_parsedVersion;
    suffix = m_parsedSuffix;
    m_parsedVersion = 0;
    m_parsedSuffix = SchemaVersionSuffixNone;
    // Imports are added to what the caller's map already holds; a namespace present in both takes
    // the location parsed now.
    for (POSITION pos = m_parsedImports.GetStartPosition(); pos != nullptr;) {
        const auto* pair = m_parsedImports.GetNext(pos);
        imports.SetAt(pair->m_key, pair->m_value);
    }
    RemoveAllParsedSchemaImports();
}

void CktXmlSchemaCache::RemoveAllSchemaCacheEntries()
{
    // GetNextValue moves the position on before the entry is deleted. The map's pointers dangle
    // until RemoveAll, so nothing may look entries up in between.
    for (POSITION pos = m_entries.GetStartPosition(); pos != nullptr;)
        delete m_entries.GetNextValue(pos);
    m_entries.RemoveAll();
}

void CktXmlSchemaCache::Startup() {}

void CktXmlSchemaCache::Shutdown() {}

bool CktXmlSchemaCache::HasMatchingSchema(const CktXmlSchemaMatchResult* result)
{
    // The result must not be null; it is only read and stays with the caller.
    if (!HasSchema(result->GetNamespaceUri()))
        return false;
    if ((result->GetVersion() >> 48) == 0xFFFF)
        return true;
    return result->GetVersion() <= GetSchemaVersion(result->GetNamespaceUri());
}

bool CktXmlSchemaCache::HasMatchingSchemas(const CAtlList<CktXmlSchemaMatchResult*>& results)
{
    // Stops at the first result without a match.
    for (POSITION pos = results.GetHeadPosition(); pos != nullptr;) {
        if (!HasMatchingSchema(results.GetNext(pos)))
            return false;
    }
    return true;
}

void CktXmlSchemaCache::AddParsedSchemaImport(const CString& namespaceUri, const CString& location)
{
    // A second import of the same namespace replaces the location of the first.
    m_parsedImports.SetAt(CktXmlStrings::Copy(namespaceUri), CktXmlStrings::Copy(location));
}

void CktXmlSchemaCache::RemoveAllParsedSchemaImports()
{
    m_parsedImports.RemoveAll();
}

void CktXmlSchemaCache::SetSchemaCacheEntry(CktXmlSchemaCacheEntry* entry)
{
    // The cache takes ownership of the entry, which must not be null. Entering the same object
    // again must not delete it, hence the comparison; a different entry is deleted, and pointers
    // to it handed out earlier become invalid.
    if (auto* pair = m_entries.Lookup(entry->GetNamespaceUri())) {
        if (pair->m_value != entry)
            delete pair->m_value;
        pair->m_value = entry;
        return;
    }
    m_entries.SetAt(entry->GetNamespaceUri(), entry);
}
