// The writing context of the working writer: the attributes and tags go to the writer, which
// gathers them for its formatter.
#pragma once

#include "CktXmlWritingContext.h"

class CktXercesWriter;

class CktXercesWritingContext : public CktXmlWritingContext {
    DECLARE_RUNTIME_CLASS(CktXercesWritingContext)
public:
    CktXercesWritingContext(CktXmlContext* context, CObject* writingContextObject, CktXmlElement* element,
                            CktXmlWritingContext* parent, CktXmlWriterNameCache* names, CktXercesWriter* writer);
    ~CktXercesWritingContext() override;

    void AddAttribute(const char16_t* namespaceUri, const char16_t* localName, const char16_t* qName,
                      const char16_t* type, const char16_t* value) override;
    void ClearAttributes() override;
    // A less-than sign, the name, the attributes (a value with the attribute escapes), and
    // ">" with content or "/>" without.
    void OnStartElement(const char16_t* namespaceUri, const char16_t* localName, bool hasContent) override;
    // "</name>" with content; nothing without.
    void OnEndElement(const char16_t* namespaceUri, const char16_t* localName, bool hasContent) override;

private:
    CktXercesWriter* m_pWriter;
};
