// Receives the parser's SAX2 callbacks for a read and forwards them to the reader, one event
// per call. An element reaches the reader at its start tag, with the declaration and schema
// type the parser validated it against.
#pragma once

#include "CktXercesAttributesView.h"
#include "CktXercesNameCache.h"
#include "CktXercesSchemaElement.h"
#include "CktXmlName.h"

#include <xercesc/util/XercesDefs.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include <unordered_map>
#include <vector>

class CktXercesDeclaringReader;
class CktXmlReader;
class CktXmlReaderInternal;

class CktXercesSaxHandler : public xercesc::DefaultHandler {
public:
    // Without a reader every callback does nothing. The parser (not owned) tells the
    // declarations of the elements it starts.
    CktXercesSaxHandler(CktXmlReader* reader, CktXercesDeclaringReader* parser);
    ~CktXercesSaxHandler() override;
    CktXercesSaxHandler(const CktXercesSaxHandler&) = delete;
    CktXercesSaxHandler& operator=(const CktXercesSaxHandler&) = delete;

    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attributes) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void processingInstruction(const XMLCh* const target, const XMLCh* const data) override;
    void comment(const XMLCh* const chars, const XMLSize_t length) override;
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override;
    void endPrefixMapping(const XMLCh* const prefix) override;
    void setDocumentLocator(const xercesc::Locator* const locator) override;
    void warning(const xercesc::SAXParseException& exception) override;
    void error(const xercesc::SAXParseException& exception) override;
    void fatalError(const xercesc::SAXParseException& exception) override;


    // Keeps the attributes of the last start tag, without copying them: the element reaches
    // the reader before the parser reports another start tag.
    void CacheAttributes(const xercesc::Attributes& attributes);
    // The started element's declaration, then the element itself.
    void ProcessStartedElement(const XMLCh* const localName, const XMLCh* const uri);
    // The types found so far belong to a model the parser made again.
    void ForgetModelTypes();
    // The element whose content another handler captured has ended there.
    void EndCapturedElement();
    // The elements open around the current event.
    size_t GetDepth() const { return m_started.size(); }
    // The names of this read, and the attributes of the last start tag.
    CktXercesNameCache& GetNameCache() { return m_names; }
    const CktXercesAttributesView* GetAttributes() const { return &m_attributes; }

private:
    CktXmlReaderInternal* m_pReader;
    CktXercesDeclaringReader* m_pParser;
    CktXercesAttributesView m_attributes;
    CktXercesNameCache m_names;
    // What is known of a declaration of the model: the element's name (no text to hash for a
    // declared element) and the type map last found for its elements.
    struct CktDeclared {
        CktXmlName name;
        CktXercesSchemaElement::CktTypeMapMemo typeMap;
    };
    // The entry of a declaration, made with the name of the texts when there is none.
    CktDeclared& Declared(const void* declaration, const XMLCh* uri, const XMLCh* localName);

    std::unordered_map<const void*, CktDeclared> m_declared;
    // Entries of recent declarations by address: found without the table's division.
    struct CktRecentDeclared {
        const void* declaration = nullptr;
        CktDeclared* entry = nullptr;
    };
    static constexpr size_t RecentDeclaredCount = 64;
    CktRecentDeclared m_recentDeclared[RecentDeclaredCount];
    CktXercesSchemaElement::CktTypeMapCache m_typeMaps;
    // Per open element: its name (known once its schema information comes) and whether it
    // was passed to the reader.
    std::vector<CktXmlName> m_openNames;
    std::vector<bool> m_started;
};
