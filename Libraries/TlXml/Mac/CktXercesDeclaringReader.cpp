#include "CktXercesDeclaringReader.h"

#include <xercesc/framework/XMLElementDecl.hpp>
#include <xercesc/framework/XMLValidator.hpp>
#include <xercesc/framework/psvi/XSModel.hpp>
#include <xercesc/framework/psvi/XSTypeDefinition.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/validators/common/GrammarResolver.hpp>
#include <xercesc/validators/schema/SchemaValidator.hpp>

namespace {

// The scanner's grammar resolver, whose model the parser's own schema information comes from.
// The validator and the scanner keep what leads there to their kinds only: pointers to those
// members are taken through derived classes, never made.
struct CktXercesScannerOfValidator : xercesc::XMLValidator {
    static xercesc::XMLScanner* Of(xercesc::XMLValidator& validator)
    {
        xercesc::XMLScanner* (xercesc::XMLValidator::*scanner)() = &CktXercesScannerOfValidator::getScanner;
        return (validator.*scanner)();
    }
};

struct CktXercesResolverOfScanner : xercesc::XMLScanner {
    static xercesc::GrammarResolver* Of(xercesc::XMLScanner& scanner)
    {
        return scanner.*(&CktXercesResolverOfScanner::fGrammarResolver);
    }
};

}  // namespace

CktXercesDeclaringReader::CktXercesDeclaringReader(xercesc::MemoryManager* manager, xercesc::XMLGrammarPool* pool)
    : xercesc::SAX2XMLReaderImpl(manager, pool)
{
}

CktXercesDeclaringReader::~CktXercesDeclaringReader() = default;

void CktXercesDeclaringReader::startDocument()
{
    // Each parse takes the model afresh: the schemas may have changed since the last one.
    m_pModel = nullptr;
    m_pDeclaration = nullptr;
    m_pTypeInfo = nullptr;
    xercesc::SAX2XMLReaderImpl::startDocument();
}

void CktXercesDeclaringReader::startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId,
                                            const XMLCh* const elemPrefix,
                                            const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                                            const XMLSize_t attrCount, const bool isEmpty, const bool isRoot)
{
    m_pDeclaration = nullptr;
    m_pTypeInfo = nullptr;
    // The validator has taken the start tag: its current type is this element's.
    auto* validator = dynamic_cast<xercesc::SchemaValidator*>(getValidator());
    if (elemDecl.isDeclared() && elemDecl.getObjectType() == xercesc::XMLElementDecl::Schema && validator != nullptr) {
        m_pDeclaration = &elemDecl;
        xercesc::ComplexTypeInfo* complexType = validator->getCurrentTypeInfo();
        m_pTypeInfo = complexType != nullptr ? static_cast<void*>(complexType)
                                             : static_cast<void*>(validator->getCurrentDatatypeValidator());
    }
    xercesc::SAX2XMLReaderImpl::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
    m_pDeclaration = nullptr;
    m_pTypeInfo = nullptr;
}

xercesc::XSTypeDefinition* CktXercesDeclaringReader::GetStartedType()
{
    if (m_pTypeInfo == nullptr)
        return nullptr;
    xercesc::XSObject* object = m_pModel != nullptr ? m_pModel->getXSObject(m_pTypeInfo) : nullptr;
    if (object == nullptr) {
        // First asked in this parse, or a schema was loaded since: the model is taken again.
        auto* validator = getValidator();
        xercesc::XMLScanner* scanner = validator != nullptr ? CktXercesScannerOfValidator::Of(*validator) : nullptr;
        xercesc::GrammarResolver* resolver = scanner != nullptr ? CktXercesResolverOfScanner::Of(*scanner) : nullptr;
        xercesc::XSModel* model = resolver != nullptr ? resolver->getXSModel() : nullptr;
        if (model != m_pModel) {
            m_pModel = model;
            m_modelChanged = true;
        }
        object = m_pModel != nullptr ? m_pModel->getXSObject(m_pTypeInfo) : nullptr;
    }
    return dynamic_cast<xercesc::XSTypeDefinition*>(object);
}

bool CktXercesDeclaringReader::TakeModelChanged()
{
    const bool changed = m_modelChanged;
    m_modelChanged = false;
    return changed;
}
