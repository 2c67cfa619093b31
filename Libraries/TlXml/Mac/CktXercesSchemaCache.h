// The schema cache of the parser: every schema is compiled into one grammar pool that the
// readers of the sandbox share, and its text is kept with its version.
#pragma once

#include "CAtlList.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlSchemaCacheEntry.h"

#include <xercesc/sax2/DefaultHandler.hpp>

#include <mutex>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class InputSource;
class SAX2XMLReaderImpl;
class XMLGrammarPool;
XERCES_CPP_NAMESPACE_END

class CktXercesEntityResolver;
class CktXercesVerifyingReader;

class CktXercesSchemaCache : public CktXmlSchemaCache, public xercesc::DefaultHandler {
    DECLARE_RUNTIME_CLASS(CktXercesSchemaCache)
public:
    CktXercesSchemaCache();
    // Deletes a loader still present, the kept verifying readers, the grammar pool and the entries.
    ~CktXercesSchemaCache() override;

    // The number of grammars in the pool, and the target namespace of one of them in the
    // pool's order (the last one for an index beyond; empty for a negative index or an
    // empty pool).
    long GetCollectionLength() override;
    CString GetNamespaceUri(long index) override;

    // A URL names a schema of the bundle by its file name and is never fetched (see
    // CktXercesEntityResolver); a URL that names none matches as version 0 and adds nothing.
    CktXmlSchemaMatchResult* MatchSchemaFromUrl(const CString& namespaceUri, const CString& url) override;
    CktXmlSchemaMatchResult* MatchSchemaFromXmlString(const CString& namespaceUri, const CString& text) override;
    CktXmlSchemaMatchResult* MatchSchemaFromFile(const CString& encoding, const CString& namespaceUri, CFile* file) override;
    // A missing resource throws CktXmlException "<namespace> <resource>".
    CktXmlSchemaMatchResult* MatchSchemaFromResource(const CString& encoding, const CString& namespaceUri,
                                                     const CString& resourceName) override;
    void AddSchemaFromUrl(const CString& namespaceUri, const CString& url, bool internal) override;
    void AddSchemaFromXmlString(const CString& namespaceUri, const CString& text, bool internal) override;
    void AddSchemaFromFile(const CString& encoding, const CString& namespaceUri, CFile* file, bool internal) override;
    void AddSchemaFromResource(const CString& encoding, const CString& namespaceUri, const CString& resourceName,
                               bool internal) override;

    // Makes the grammar pool and adds the internal schema (resource "_Internal"). With a compiled
    // set named, the pool is loaded from it when it matches the bundle's schema texts; a bundled
    // schema of the set is then added without compiling it again.
    void Startup() override;
    // The pool as a compiled set, stamped with every schema text of the bundle.
    bool WriteCompiledSchemaSet(CFile* file) override;
    bool IsFromCompiledSchemaSet() const override { return !m_compiled.empty(); }
    // Removes the entries and deletes the kept verifying readers; a reader taken before is
    // deleted when it comes back.
    void Shutdown() override;

    // A reader that validates against the pool: one kept from an earlier verification, or a new one.
    // Safe on any thread.
    CktXercesVerifyingReader* TakeVerifyingReader();
    // Keeps a reader whose last parse ended cleanly for the next verification (its handlers
    // cleared). A reader of another pool, one taken before a shutdown, or one beyond the few
    // kept is deleted.
    void ReturnVerifyingReader(CktXercesVerifyingReader* reader);
    size_t GetKeptVerifyingReaderCount() const;

    // The pool the readers of the sandbox parse with; null before Startup.
    xercesc::XMLGrammarPool* GetGrammarPool() const { return m_pGrammarPool; }
    // Serves this sandbox's schemas and the bundled ones to its readers.
    CktXercesEntityResolver* GetEntityResolver() const { return m_pEntityResolver; }

    // The content handler operations do nothing.
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override;
    void endPrefixMapping(const XMLCh* const prefix) override;
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;

    // False when the text must not be compiled (a document type, or nesting beyond the limit).
    // A bundled text is read only up to its first declaration: imports come before it.
    bool ParseSchemaVersionFromInputSource(const xercesc::InputSource& source, const CString& namespaceUri,
                                           unsigned long long& version, EktSchemaVersionSuffix& suffix,
                                           CktSchemaImportMap& imports, bool bundled = false);
    CktXmlSchemaMatchResult* MatchSchemaFromInputSource(const xercesc::InputSource& source, const CString& namespaceUri);
    void AddSchemaFromInputSource(const xercesc::InputSource& source, const CString& namespaceUri, bool internal,
                                  bool bundled = false);

protected:
    // Adds the imports not yet cached (each by its location), then the entry itself.
    void AddSchema(const CString& namespaceUri, unsigned long long version, CktSchemaImportMap& imports,
                   CktXmlMemoryFile* text, bool internal);
    // Enters a new entry; an internal schema's types are bound to their classes.
    void AddSchemaCacheEntry(const CString& namespaceUri, unsigned long long version, EktSchemaStatus status,
                             CktXmlMemoryFile* text);
    // Gives the type maps of the namespace their content models from the schema in the pool.
    void BindSchemaTypes(const CString& namespaceUri);

private:
    // Loads the named set into the new pool; false when it is missing or does not match.
    bool LoadCompiledSchemaSet(const CString& name);
    bool IsCompiledSchema(const CString& namespaceUri) const;
    void DeleteVerifyingReaders();

    xercesc::XMLGrammarPool* m_pGrammarPool = nullptr;
    // The namespaces of the grammars loaded from a compiled set.
    std::vector<CString> m_compiled;
    xercesc::SAX2XMLReaderImpl* m_pLoader = nullptr;
    CktXercesEntityResolver* m_pEntityResolver;
    // The loader's: serves empty text for anything but schemas.
    CktXercesEntityResolver* m_pGrammarEntityResolver;
    // Namespaces whose schemas are being added, so that schemas importing each other end.
    CAtlList<CString> m_adding;
    // Readers kept between verifications, and the count of shutdowns (readers taken before the
    // last one are not kept).
    mutable std::mutex m_verifyingMutex;
    std::vector<CktXercesVerifyingReader*> m_verifyingReaders;
    unsigned m_verifyingGeneration = 0;
};
