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
class CktXmlAttributeMarkerMap;
class CktXmlAttributeNameMap;
class CktXmlSchemaCache;
class CktXmlSchemaTypeMap;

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

    struct CktResolvedAttributeKey {
        const CktXmlAttributeNameMap* names;
        const CktXmlAttributeMarkerMap* markers;
        uint32_t namespaceIndex;
        uint32_t localIndex;
        bool operator==(const CktResolvedAttributeKey& other) const
        {
            return names == other.names && markers == other.markers && namespaceIndex == other.namespaceIndex
                   && localIndex == other.localIndex;
        }
    };
    struct CktResolvedAttributeHash {
        size_t operator()(const CktResolvedAttributeKey& key) const
        {
            const size_t maps = std::hash<const void*>()(key.names) ^ (std::hash<const void*>()(key.markers) << 1);
            return maps ^ ((static_cast<size_t>(key.namespaceIndex) << 32 | key.localIndex) * 0x9E3779B97F4A7C15ull);
        }
    };
    struct CktResolvedAttribute {
        CktXmlName name;
        const CktXmlSchemaTypeMap* typeMap = nullptr;
    };
    // What the element's FindSchemaAttribute gives for the name, remembered for the read: it
    // depends on nothing but the element's declaration maps (the key) and the name.
    const CktResolvedAttribute& ResolveAttribute(CktXmlElement* element, const CktResolvedAttributeKey& key,
                                                 const CktXmlName& name);

    CktXercesSaxHandler* m_pHandler = nullptr;
    xercesc::SAX2XMLReaderImpl* m_pReader = nullptr;
    CktXercesReaderGrammarPool* m_pGrammarPool = nullptr;
    CktCFileFormatTarget* m_pFragmentTarget = nullptr;
    CktXercesFragmentSaxHandler* m_pFragmentHandler = nullptr;
    xercesc::XMLFormatter* m_pFragmentFormatter = nullptr;
    // The encoding the formatter writes: it and its target serve every fragment in it.
    CString m_fragmentEncoding;
    std::unordered_map<CktResolvedAttributeKey, CktResolvedAttribute, CktResolvedAttributeHash> m_resolvedAttributes;
    // The last names resolved, by the top bits of their hash: most are found here.
    struct CktRecentResolvedAttribute {
        CktResolvedAttributeKey key{nullptr, nullptr, 0, 0};
        CktResolvedAttribute value;
    };
    static constexpr unsigned RecentResolvedAttributeBits = 6;
    CktRecentResolvedAttribute m_recentResolvedAttributes[1u << RecentResolvedAttributeBits];
};
