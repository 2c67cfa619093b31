// The working reader: parses with the parser's SAX2 reader, validating against the schemas
// that the sandbox's schema cache holds in its grammar pool, and builds the tree from the
// handler's events. Every element is created from the schema type that validation reports.
// A document that is not well formed, not valid, or that an element class refuses, fails with
// CktXmlException carrying the first error; nothing of it is kept.
#pragma once

#include "CktXmlName.h"
#include "CktXmlReader.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstdint>
#include <unordered_map>

XERCES_CPP_NAMESPACE_BEGIN
class InputSource;
class SAX2XMLReaderImpl;
class XMLFormatter;
XERCES_CPP_NAMESPACE_END

class CktCFileFormatTarget;
class CktXercesReaderGrammarPool;
class CktXercesFragmentSaxHandler;
class CktXercesSaxHandler;
class CktXmlSchemaCache;

class CktXercesReader : public CktXmlReader {
public:
    CktXercesReader(CktXmlContext* context, CObject* readingContextObject);
    // Deletes the handler, the SAX reader and what a capture left.
    ~CktXercesReader() override;

    // The root element, or null when the document started no element.
    CktXmlElement* ReadFromFile(CFile* file, const CString& encoding, bool fullSchemaChecking) override;
    // The text's UTF-16 units; an empty text throws CktXmlException with the (empty) text.
    CktXmlElement* ReadFromXmlString(const CString& text, bool fullSchemaChecking) override;
    // The bundle resource name.xml; a missing or empty one throws CktXmlException
    // "IDR_XML_<name>".
    CktXmlElement* ReadFromResource(const CString& resourceName, const CString& encoding,
                                    bool fullSchemaChecking) override;

    // The parser's attributes of the start tag, read without making strings.
    void ReadAttributes(CktXmlReadingContext* context, CktXmlSaxAttributes* attributes, bool& ok) override;
    // The end of the element that keeps a captured fragment also closes it for the handler.
    void OnEndElement(const CktXmlName& name, bool& ok) override;
    void StartReadingFragment(const CString& encoding, CFile* fragmentFile) override;
    void FinishReadingFragment() override;
    void StartReading(const CString& encoding, bool fullSchemaChecking) override;
    CktXmlElement* FinishReading() override;

    // A new SAX reader on the cache's grammar pool, set up for outside input. It validates
    // every document against the pool's schemas: the parser's dynamic validation (version 3)
    // validates only documents that name a schema location, and sends no schema information
    // for the others, whose elements would never reach the reader.
    virtual void CreateReader(const CString& encoding, bool fullSchemaChecking, CktXmlSchemaCache* schemaCache);

    bool ParseFromInputSource(const xercesc::InputSource& source);
    void CreateReaderContentHandler();
    void ConnectReaderContentHandler();
    void CreateFragmentReaderContentHandler();
    void ConnectFragmentReaderContentHandler();

private:
    // Ends a capture and deletes what it made.
    void DeleteFragmentCapture();
    // The name under which the element's type declares an attribute written without
    // namespace (the element's own attribute lookup), remembered for the read.
    CktXmlName DeclaredAttributeName(CktXmlElement* element, const CktXmlName& name);

    struct CktDeclaredNameKey {
        const void* names;
        uint32_t localIndex;
        bool operator==(const CktDeclaredNameKey& other) const
        {
            return names == other.names && localIndex == other.localIndex;
        }
    };
    struct CktDeclaredNameHash {
        size_t operator()(const CktDeclaredNameKey& key) const
        {
            return std::hash<const void*>()(key.names) ^ (static_cast<size_t>(key.localIndex) * 0x9E3779B97F4A7C15ull);
        }
    };

    CktXercesSaxHandler* m_pHandler = nullptr;
    xercesc::SAX2XMLReaderImpl* m_pReader = nullptr;
    CktXercesReaderGrammarPool* m_pGrammarPool = nullptr;
    CktCFileFormatTarget* m_pFragmentTarget = nullptr;
    CktXercesFragmentSaxHandler* m_pFragmentHandler = nullptr;
    xercesc::XMLFormatter* m_pFragmentFormatter = nullptr;
    std::unordered_map<CktDeclaredNameKey, CktXmlName, CktDeclaredNameHash> m_declaredNames;
    // The last names found, by the top bits of their hash: most are found here.
    struct CktRecentDeclaredName {
        CktDeclaredNameKey key{nullptr, 0};
        CktXmlName name;
    };
    static constexpr unsigned RecentDeclaredNameBits = 6;
    CktRecentDeclaredName m_recentDeclaredNames[1u << RecentDeclaredNameBits];
};
