// The parser's SAX2 reader that also keeps, for the start tag being reported, the declaration
// the element was validated against and the schema type it was given (its own, or the one its
// xsi:type names). The document reader asks for them while it takes the start tag, instead of
// having the parser build schema information for every element and attribute.
#pragma once

#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class XSModel;
class XSTypeDefinition;
XERCES_CPP_NAMESPACE_END

class CktXercesDeclaringReader : public xercesc::SAX2XMLReaderImpl {
public:
    // The pool (may be null) is not owned.
    CktXercesDeclaringReader(xercesc::MemoryManager* manager, xercesc::XMLGrammarPool* pool);
    ~CktXercesDeclaringReader() override;

    // The declaration of the element whose start tag is being reported; null for an element
    // the schemas do not declare.
    const void* GetStartedDeclaration() const { return m_pDeclaration; }
    // The schema type of that element in the schemas' model; null when it has none.
    xercesc::XSTypeDefinition* GetStartedType();
    // The model the types come from was made again: types found before are gone.
    bool TakeModelChanged();

    void startDocument() override;
    void startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId, const XMLCh* const elemPrefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList, const XMLSize_t attrCount,
                      const bool isEmpty, const bool isRoot) override;

private:
    const void* m_pDeclaration = nullptr;
    void* m_pTypeInfo = nullptr;  // the validator's type of the element: complex type or datatype
    xercesc::XSModel* m_pModel = nullptr;
    bool m_modelChanged = false;
};
