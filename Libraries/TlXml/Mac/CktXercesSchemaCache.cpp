/*
 * Adds a schema in two passes over one source: a scan without validation collects its version and
 * imports, then a loader compiles it into the pool. The AddSchemaFrom methods turn their input
 * into a source for AddSchemaFromInputSource, which hands over to AddSchema; that adds the missing
 * imports by URL, going through the same path one level deeper, before it enters the schema
 * itself. The MatchSchemaFrom methods stop after the scan. Startup has to come before any add,
 * because it creates the pool and settles which grammars are already compiled. The mutex covers
 * just the kept verifying readers and their generation.
 */
#include "CktXercesSchemaCache.h"

#include "CFile.h"
#include "CktCFileInputSource.h"
#include "CktXercesCompiledSchemaSet.h"
#include "CktXercesEntityResolver.h"
#include "CktXercesParserConfiguration.h"
#include "CktXercesSchema.h"
#include "CktXercesSchemaCacheEntry.h"
#include "CktXercesSchemaSaxHandler.h"
#include "CktXercesSchemaTypeRegistryUpdater.h"
#include "CktXercesServiceFactory.h"
#include "CktXercesVerifyingReader.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <filesystem>
#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktXercesSchemaCache, CktXmlSchemaCache)

namespace {

// Takes a namespace off the list of schemas being added when the add ends, however it ends.
class CktXercesSchemaCacheAdding {
public:
    // The position is remembered rather than the text, so the destructor removes exactly the item
    // added here, even if nested adds have put others behind it.
    CktXercesSchemaCacheAdding(CAtlList<CString>& adding, const CString& namespaceUri)
        : m_adding(adding), m_position(adding.AddTail(CktXmlStrings::Copy(namespaceUri)))
    {
    }
    ~CktXercesSchemaCacheAdding() { m_adding.RemoveAt(m_position); }
    CktXercesSchemaCacheAdding(const CktXercesSchemaCacheAdding&) = delete;
    CktXercesSchemaCacheAdding& operator=(const CktXercesSchemaCacheAdding&) = delete;

private:
    CAtlList<CString>& m_adding;
    POSITION m_position;
};

// A source over a string's UTF-16 code units, read as UTF-16 in the host's byte order.
std::unique_ptr<xercesc::InputSource> CktXercesSchemaCacheStringSource(const CString& text)
{
    // The size is in bytes, two per code unit: a text of 10 units gives 20. The final false leaves
    // the buffer with the string, so the text must outlive the source.
    auto source = std::make_unique<xercesc::MemBufInputSource>(
        reinterpret_cast<const XMLByte*>(text.GetUTF16Ptr()), static_cast<XMLSize_t>(text.GetLength()) * 2, u"xmlString",
        false);
    // An encoding set on the source overrides the one in the XML declaration. A string that still
    // says encoding="UTF-8" would otherwise be decoded wrongly, as its units are UTF-16.
    source->setEncoding(CktXercesParserConfiguration::NativeUtf16Encoding());
    return source;
}

// The bundle's schema texts by resource name.
CktXercesCompiledSchemaSet::Texts CktXercesSchemaCacheBundledTexts(const std::vector<std::string>& names)
{
    CktXercesCompiledSchemaSet::Texts texts;
    for (const std::string& name : names) {
        CktXmlMemoryFile file;
        CktXmlService::LoadResourceIntoXmlMemoryFile(CString(name.c_str()), CString(CktXmlService::XsdResourceType), file);
        // Built from pointer and size because the buffer is raw file content, not a terminated
        // string.
        texts.emplace_back(name, std::string(reinterpret_cast<const char*>(file.m_pBuffer), file.m_fileSize));
    }
    return texts;
}

}  // namespace

// The resolvers only receive this object's address here; the pool they work beside stays null
// until Startup. The 10 is the list's allocation block size, not a limit on nested adds.
CktXercesSchemaCache::CktXercesSchemaCache()
    : m_pEntityResolver(new CktXercesEntityResolver(this)),
      m_pGrammarEntityResolver(new CktXercesEntityResolver(this, true)),
      m_adding(10)
{
}

// The order matters: the loader and the verifying readers were built on the grammar pool, so they
// go before it. The resolvers go last, after the loader that was given one of them.
CktXercesSchemaCache::~CktXercesSchemaCache()
{
    delete m_pLoader;
    DeleteVerifyingReaders();
    RemoveAllSchemaCacheEntries();
    delete m_pGrammarPool;
    delete m_pEntityResolver;
    delete m_pGrammarEntityResolver;
}

// Counts by walking the pool, so the result is the number of grammars and not of cache entries.
long CktXercesSchemaCache::GetCollectionLength()
{
    if (m_pGrammarPool == nullptr)
        return 0;
    long count = 0;
    xercesc::RefHashTableOfEnumerator<xercesc::Grammar> grammars = m_pGrammarPool->getGrammarEnumerator();
    for (; grammars.hasMoreElements(); grammars.nextElement())
        ++count;
    return count;
}

CString CktXercesSchemaCache::GetNamespaceUri(long index)
{
    if (m_pGrammarPool == nullptr || index < 0)
        return CString();
    const XMLCh* found = nullptr;
    xercesc::RefHashTableOfEnumerator<xercesc::Grammar> grammars = m_pGrammarPool->getGrammarEnumerator();
    // The last namespace visited stays in found, which is how an index beyond the end gets the
    // last grammar: with three grammars, index 1 stops at the second and index 7 runs out at the
    // third.
    for (long i = 0; grammars.hasMoreElements(); ++i) {
        found = grammars.nextElement().getTargetNamespace();
        if (i == index)
            break;
    }
    return CktXmlStrings::Copy(found);
}

CktXmlSchemaMatchResult* CktXercesSchemaCache::MatchSchemaFromUrl(const CString& namespaceUri, const CString& url)
{
    std::unique_ptr<xercesc::InputSource> source(CktXercesEntityResolver::ResolveBundledSchema(url));
    // A URL that names no bundled schema is an ordinary outcome and still yields a result object,
    // so callers can read version 0 from it.
    if (source == nullptr)
        return new CktXmlSchemaMatchResult(namespaceUri, 0, SchemaVersionSuffixNone);
    return MatchSchemaFromInputSource(*source, namespaceUri);
}

CktXmlSchemaMatchResult* CktXercesSchemaCache::MatchSchemaFromXmlString(const CString& namespaceUri, const CString& text)
{
    // The temporary source lives until the end of the full expression, which covers the whole
    // scan.
    return MatchSchemaFromInputSource(*CktXercesSchemaCacheStringSource(text), namespaceUri);
}

CktXmlSchemaMatchResult* CktXercesSchemaCache::MatchSchemaFromFile(const CString&, const CString& namespaceUri, CFile* file)
{
    return MatchSchemaFromInputSource(CktCFileInputSource(file), namespaceUri);
}

CktXmlSchemaMatchResult* CktXercesSchemaCache::MatchSchemaFromResource(const CString& encoding, const CString& namespaceUri,
                                                                       const CString& resourceName)
{
    CktXmlMemoryFile file;
    LoadResourceIntoXmlMemoryFile(resourceName, CString(XsdResourceType), file);
    // An empty file is how a missing resource shows itself here, so a resource without content is
    // reported the same way.
    if (file.GetLength() == 0) {
        CString message;
        message.Format(CString(u"%@ %@"), namespaceUri.GetNativeString(), resourceName.GetNativeString());
        throw CktXmlException(message);
    }
    return MatchSchemaFromFile(encoding, namespaceUri, &file);
}

void CktXercesSchemaCache::AddSchemaFromUrl(const CString& namespaceUri, const CString& url, bool internal)
{
    std::unique_ptr<xercesc::InputSource> source(CktXercesEntityResolver::ResolveBundledSchema(url));
    // The text came from the bundle, hence the final true: its scan may stop after the imports,
    // and a grammar from the compiled set may stand in for compiling it.
    if (source != nullptr)
        AddSchemaFromInputSource(*source, namespaceUri, internal, true);
}

void CktXercesSchemaCache::AddSchemaFromXmlString(const CString& namespaceUri, const CString& text, bool internal)
{
    AddSchemaFromInputSource(*CktXercesSchemaCacheStringSource(text), namespaceUri, internal);
}

void CktXercesSchemaCache::AddSchemaFromFile(const CString&, const CString& namespaceUri, CFile* file, bool internal)
{
    AddSchemaFromInputSource(CktCFileInputSource(file), namespaceUri, internal);
}

void CktXercesSchemaCache::AddSchemaFromResource(const CString&, const CString& namespaceUri,
                                                 const CString& resourceName, bool internal)
{
    CktXmlMemoryFile file;
    LoadResourceIntoXmlMemoryFile(resourceName, CString(XsdResourceType), file);
    if (file.GetLength() == 0) {
        CString message;
        message.Format(CString(u"%@ %@"), namespaceUri.GetNativeString(), resourceName.GetNativeString());
        throw CktXmlException(message);
    }
    AddSchemaFromInputSource(CktCFileInputSource(&file), namespaceUri, internal, true);
}

void CktXercesSchemaCache::Startup()
{
    // The pool is made once. After a Shutdown it is still there, so a second Startup skips the
    // compiled set and only adds the internal schema again, whose entry was removed.
    if (m_pGrammarPool == nullptr) {
        m_pGrammarPool = new xercesc::XMLGrammarPoolImpl(xercesc::XMLPlatformUtils::fgMemoryManager);
        if (!GetCompiledSchemaSetName().IsEmpty() && !LoadCompiledSchemaSet(GetCompiledSchemaSetName())) {
            // Whatever a failed load left in it, the schemas are compiled into a pool of their own.
            delete m_pGrammarPool;
            m_pGrammarPool = new xercesc::XMLGrammarPoolImpl(xercesc::XMLPlatformUtils::fgMemoryManager);
        }
    }
    AddSchemaFromResource(CString(XmlUtf8Encoding), CString(XmlInternalNamespaceUri), CString(u"_Internal"), true);
}

// The list of compiled namespaces is emptied first and filled only after a successful read, so a
// failed load leaves IsFromCompiledSchemaSet false and later adds compile their schemas.
bool CktXercesSchemaCache::LoadCompiledSchemaSet(const CString& name)
{
    m_compiled.clear();
    CktXmlMemoryFile file;
    LoadResourceIntoXmlMemoryFile(name, CString(CompiledSchemaSetResourceType), file);
    const auto* data = static_cast<const unsigned char*>(file.m_pBuffer);
    const size_t size = file.m_fileSize;
    if (size == 0)
        return false;
    // The set lists the names of the texts it was made from. Those texts are fetched from the
    // present bundle and passed to Read along with the data; a set that lists none is rejected.
    const CktXercesCompiledSchemaSet::Texts texts =
        CktXercesSchemaCacheBundledTexts(CktXercesCompiledSchemaSet::ListTexts(data, size));
    if (texts.empty() || !CktXercesCompiledSchemaSet::Read(data, size, texts, m_pGrammarPool))
        return false;
    xercesc::RefHashTableOfEnumerator<xercesc::Grammar> grammars = m_pGrammarPool->getGrammarEnumerator();
    while (grammars.hasMoreElements())
        m_compiled.push_back(CktXmlStrings::Copy(grammars.nextElement().getTargetNamespace()));
    return true;
}

bool CktXercesSchemaCache::IsCompiledSchema(const CString& namespaceUri) const
{
    return std::find(m_compiled.begin(), m_compiled.end(), namespaceUri) != m_compiled.end();
}

bool CktXercesSchemaCache::WriteCompiledSchemaSet(CFile* file)
{
    if (m_pGrammarPool == nullptr || file == nullptr)
        return false;
    std::vector<std::string> names;
    const std::string folder = std::string(CFStringGetUTF8(CFBundleGetResourcesPath(CFBundleGetMainBundle()))) + "/Schemas";
    std::error_code error;
    // With the error code overload a folder that cannot be opened gives an empty loop instead of
    // an exception; the error is looked at before anything is written to the file.
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        // The resource name is the file name without its extension, so "a.xsd" is listed as "a".
        if (item.path().extension() == ".xsd")
            names.push_back(item.path().stem().string());
    }
    // Directory order is unspecified; sorting makes the same bundle give the same order of texts.
    std::sort(names.begin(), names.end());
    const std::string set = CktXercesCompiledSchemaSet::Write(m_pGrammarPool, CktXercesSchemaCacheBundledTexts(names));
    if (error || set.empty())
        return false;
    file->Write(set.data(), static_cast<unsigned>(set.size()));
    return true;
}

void CktXercesSchemaCache::Shutdown()
{
    RemoveAllSchemaCacheEntries();
    DeleteVerifyingReaders();
}

CktXercesVerifyingReader* CktXercesSchemaCache::TakeVerifyingReader()
{
    {
        std::lock_guard<std::mutex> lock(m_verifyingMutex);
        // Takes the reader returned last. Readers made for a different pool are deleted on the
        // way, until one fits or none is left.
        while (!m_verifyingReaders.empty()) {
            CktXercesVerifyingReader* reader = m_verifyingReaders.back();
            m_verifyingReaders.pop_back();
            if (reader->GetGrammarPool() == m_pGrammarPool)
                return reader;
            delete reader;
        }
    }
    // The reader is constructed outside the lock, so other threads can take and return theirs
    // meanwhile.
    auto* reader = new CktXercesVerifyingReader(m_pGrammarPool);
    std::lock_guard<std::mutex> lock(m_verifyingMutex);
    // Only a new reader needs the stamp. A kept one already carries the current generation, since
    // ReturnVerifyingReader accepts no other and a shutdown empties the list.
    reader->SetGeneration(m_verifyingGeneration);
    return reader;
}

void CktXercesSchemaCache::ReturnVerifyingReader(CktXercesVerifyingReader* reader)
{
    // Enough for verifications nested in one another or run side by side.
    constexpr size_t keptLimit = 4;
    if (reader == nullptr)
        return;
    // The handlers belong to the verification that just ended; a kept reader must not go on
    // pointing to them.
    reader->ClearHandlers();
    {
        std::lock_guard<std::mutex> lock(m_verifyingMutex);
        // A reader taken at generation 0 and returned after a shutdown finds the count at 1 and is
        // deleted below. So is a fifth reader when four are already kept.
        if (reader->GetGeneration() == m_verifyingGeneration && reader->GetGrammarPool() == m_pGrammarPool &&
            m_verifyingReaders.size() < keptLimit) {
            m_verifyingReaders.push_back(reader);
            return;
        }
    }
    delete reader;
}

size_t CktXercesSchemaCache::GetKeptVerifyingReaderCount() const
{
    std::lock_guard<std::mutex> lock(m_verifyingMutex);
    return m_verifyingReaders.size();
}

// Swapping the list out under the lock and deleting afterwards keeps the lock short. Raising the
// generation in the same step means that a reader still in use cannot slip back into the emptied
// list.
void CktXercesSchemaCache::DeleteVerifyingReaders()
{
    std::vector<CktXercesVerifyingReader*> readers;
    {
        std::lock_guard<std::mutex> lock(m_verifyingMutex);
        readers.swap(m_verifyingReaders);
        ++m_verifyingGeneration;
    }
    for (CktXercesVerifyingReader* reader : readers)
        delete reader;
}

void CktXercesSchemaCache::startPrefixMapping(const XMLCh* const, const XMLCh* const) {}

void CktXercesSchemaCache::endPrefixMapping(const XMLCh* const) {}

void CktXercesSchemaCache::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                                        const xercesc::Attributes&)
{
}

void CktXercesSchemaCache::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) {}

bool CktXercesSchemaCache::ParseSchemaVersionFromInputSource(const xercesc::InputSource& source, const CString&,
                                                             unsigned long long& version, EktSchemaVersionSuffix& suffix,
                                                             CktSchemaImportMap& imports, bool bundled)
{
    // Given the shared pool but with validation off: this pass only gathers information and
    // compiles nothing.
    std::unique_ptr<xercesc::SAX2XMLReaderImpl> reader(
        new xercesc::SAX2XMLReaderImpl(xercesc::XMLPlatformUtils::fgMemoryManager, m_pGrammarPool));
    CktXercesParserConfiguration::SetValidatingFeatures(*reader, false);
    CktXercesParserConfiguration::ConfigureSafely(*reader, this);
    CktXercesSchemaSaxHandler handler(this, bundled);
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    reader->setLexicalHandler(&handler);
    m_stopParsing = false;
    try {
        xercesc::XMLPScanToken token;
        // Parsing token by token lets the loop end early, when a stop is requested or the handler
        // is past the imports. parseReset then releases a scan that has not reached the end of the
        // text.
        if (reader->parseFirst(source, token)) {
            while (!m_stopParsing && !handler.IsPastImports() && reader->parseNext(token)) {
            }
            reader->parseReset(token);
        }
    } catch (const xercesc::XMLException&) {
    } catch (const xercesc::SAXException&) {
    } catch (const xercesc::OutOfMemoryException&) {
    }
    // Runs after a parser exception too, so whatever the scan gathered before a malformed part
    // still counts. Only a refusal by the handler makes the result false.
    OnEndSchemaParsing(version, suffix, imports);
    m_stopParsing = false;
    return !handler.IsRefused();
}

CktXmlSchemaMatchResult* CktXercesSchemaCache::MatchSchemaFromInputSource(const xercesc::InputSource& source,
                                                                          const CString& namespaceUri)
{
    unsigned long long version = 0;
    EktSchemaVersionSuffix suffix = SchemaVersionSuffixNone;
    CktSchemaImportMap imports;
    ParseSchemaVersionFromInputSource(source, namespaceUri, version, suffix, imports);
    return new CktXmlSchemaMatchResult(namespaceUri, version, suffix);
}

// The scan and the compile both read the source, so it must be able to deliver its text from the
// start more than once. A refused text returns before the loader exists and leaves no entry.
void CktXercesSchemaCache::AddSchemaFromInputSource(const xercesc::InputSource& source, const CString& namespaceUri,
                                                    bool internal, bool bundled)
{
    unsigned long long version = 0;
    EktSchemaVersionSuffix suffix = SchemaVersionSuffixNone;
    CktSchemaImportMap imports;
    if (!ParseSchemaVersionFromInputSource(source, namespaceUri, version, suffix, imports, bundled))
        return;

    std::unique_ptr<CktXmlMemoryFile> text;
    if (bundled && IsCompiledSchema(namespaceUri)) {
        // Its grammar came with the compiled set.
        text.reset(CktXercesServiceFactory::CreateMemoryFile(XmlUtf8Encoding, source, nullptr, m_pGrammarPool));
        // If the namespace already has an entry, that one stays and the new text is freed with its
        // owner.
        if (!HasSchema(namespaceUri))
            AddSchema(namespaceUri, version, imports, text.release(), internal);
        return;
    }
    delete m_pLoader;
    m_pLoader = new xercesc::SAX2XMLReaderImpl(xercesc::XMLPlatformUtils::fgMemoryManager, m_pGrammarPool);
    try {
        // This class does not override the error callbacks, so DefaultHandler's apply: warnings
        // and errors are ignored, and a fatal error throws a SAXParseException, which is caught
        // below as a SAXException.
        m_pLoader->setErrorHandler(this);
        CktXercesParserConfiguration::ConfigureSafely(*m_pLoader, this);
        // The parser that compiles the schema inside the loader takes none of the loader's
        // settings, only its resolver: that one leaves nothing to the parser's own resolution.
        m_pLoader->setXMLEntityResolver(m_pGrammarEntityResolver);
        try {
            // The text is taken before the compile, so it is kept even when loadGrammar throws.
            // The final true of loadGrammar puts the grammar into the shared pool, where the
            // readers find it.
            text.reset(CktXercesServiceFactory::CreateMemoryFile(XmlUtf8Encoding, source, nullptr, m_pGrammarPool));
            m_pLoader->loadGrammar(source, xercesc::Grammar::SchemaGrammarType, true);
        } catch (const xercesc::XMLException&) {
        } catch (const xercesc::SAXException&) {
        } catch (const xercesc::OutOfMemoryException&) {
        }
    } catch (...) {
        // Anything but the parser's own exceptions goes on to the caller. The loader is deleted
        // and the member cleared first, or the destructor would delete it a second time.
        delete m_pLoader;
        m_pLoader = nullptr;
        throw;
    }
    // The loader must be gone before AddSchema runs, because adding an import comes back into this
    // method and uses the same member.
    delete m_pLoader;
    m_pLoader = nullptr;

    if (!HasSchema(namespaceUri))
        AddSchema(namespaceUri, version, imports, text.release(), internal);
}

// Takes ownership of the text at once, so it is freed if an import throws or the entry turns out
// to exist.
void CktXercesSchemaCache::AddSchema(const CString& namespaceUri, unsigned long long version, CktSchemaImportMap& imports,
                                     CktXmlMemoryFile* text, bool internal)
{
    std::unique_ptr<CktXmlMemoryFile> owned(text);
    {
        // Stops circular imports. If A imports B and B imports A, adding A lists A and goes on to
        // B; B finds A on the list, skips it and gets its entry, and A's entry follows. The inner
        // scope takes the namespace off the list before that entry is made.
        CktXercesSchemaCacheAdding adding(m_adding, namespaceUri);
        for (POSITION pos = imports.GetStartPosition(); pos != nullptr;) {
            const auto* import = imports.GetNext(pos);
            if (!HasSchema(import->m_key) && m_adding.Find(import->m_key) == nullptr)
                AddSchemaFromUrl(import->m_key, import->m_value, internal);
        }
    }
    if (!HasSchema(namespaceUri))
        AddSchemaCacheEntry(namespaceUri, version, internal ? SchemaStatusInternal : SchemaStatusOther, owned.release());
}

void CktXercesSchemaCache::AddSchemaCacheEntry(const CString& namespaceUri, unsigned long long version,
                                               EktSchemaStatus status, CktXmlMemoryFile* text)
{
    // The new entry takes over the text. It is set before the binding, so the schema already
    // counts as present while its types are bound.
    SetSchemaCacheEntry(new CktXercesSchemaCacheEntry(namespaceUri, version, status, text));
    if (status == SchemaStatusInternal) {
        BindSchemaTypes(namespaceUri);
        CktXmlSchemaGlobalElementMap::InitializeSchemaInternal(namespaceUri, CktXercesSchema(namespaceUri));
    }
}

// Reads the content models out of the pool, so the grammar of this namespace has to be there
// already, either compiled by the loader or read from the compiled set.
void CktXercesSchemaCache::BindSchemaTypes(const CString& namespaceUri)
{
    CktXercesSchemaTypeRegistryUpdater updater(namespaceUri, m_pGrammarPool);
    updater.UpdateSchemaTypes(namespaceUri);
}
