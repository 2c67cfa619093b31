/*
 * Builds an XML document as a Xerces DOM and serialises it to a CFile in one go. StartWriteToFile
 * notes the file, encoding and layout, the first OnStartElement makes the document and its
 * serialiser, later ones add to the root, and EndWriteToFile writes the result. StartWriteToFile
 * has to come before the first element, since the layout is read only when the serialiser is made.
 * Attributes gathered by AddAttribute are put on every element started until ClearAttributes is
 * called.
 */
#include "CktXercesSimpleWriter.h"

#include "CFile.h"
#include "CktCFileFormatTarget.h"
#include "CktXercesAttribute.h"
#include "CktXercesSaxAttributes.h"
#include "CktXmlException.h"
#include "CktXmlName.h"
#include "CktXmlStrings.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktXercesSimpleWriter, CktXmlService)

namespace {

const XMLCh* CktXercesSimpleWriterNamespace(const CString& namespaceUri)
{
    // The DOM takes a null pointer, not an empty string, for "no namespace".
    return namespaceUri.IsEmpty() ? nullptr : namespaceUri.GetUTF16Ptr();
}

xercesc::DOMImplementation* CktXercesSimpleWriterImplementation()
{
    // LS is the load and save feature of the DOM, which supplies the serialiser and its output
    // object.
    static const XMLCh features[] = u"LS";
    return xercesc::DOMImplementationRegistry::getDOMImplementation(features);
}

}  // namespace

CktXercesSimpleWriter::CktXercesSimpleWriter(const char16_t* namespaceUri) : CktXmlSimpleWriter(namespaceUri) {}

CktXercesSimpleWriter::~CktXercesSimpleWriter()
{
    delete m_pTarget;
    delete m_pAttributes;
    // DOM objects are given back with release, not delete, because the library allocated them.
    if (m_pSerializer != nullptr)
        m_pSerializer->release();
    if (m_pDocument != nullptr)
        m_pDocument->release();
}

void CktXercesSimpleWriter::StartWriteToFile(CFile* file, const char16_t* encoding, bool prettyPrint)
{
    m_pFile = file;
    m_encoding = CktXmlStrings::Copy(encoding);
    m_prettyPrint = prettyPrint;
    delete m_pTarget;
    m_pTarget = new CktCFileFormatTarget(file);
}

void CktXercesSimpleWriter::EndWriteToFile()
{
    // Stays true when there is no target or no document: having nothing to write is not a failure.
    bool written = true;
    if (m_pTarget != nullptr) {
        if (m_pDocument != nullptr && m_pSerializer != nullptr) {
            xercesc::DOMLSOutput* output = CktXercesSimpleWriterImplementation()->createLSOutput();
            output->setByteStream(m_pTarget);
            if (!m_encoding.IsEmpty())
                output->setEncoding(m_encoding.GetUTF16Ptr());
            try {
                written = m_pSerializer->write(m_pDocument, output);
            } catch (const xercesc::DOMException&) {
                // Only noted here, so that the output object and the target are still cleaned up
                // before the throw at the end.
                written = false;
            } catch (const xercesc::XMLException&) {
                written = false;
            } catch (const xercesc::OutOfMemoryException&) {
                written = false;
            }
            output->release();
        }
        m_pTarget->flush();
        // Asked after the flush, so that a failure on the last bytes counts as well.
        written = written && !m_pTarget->HasFailed();
    }
    delete m_pTarget;
    m_pTarget = nullptr;
    m_pFile = nullptr;
    if (!written)
        throw CktXmlException(CString(CktCFileFormatTarget::WriteFailedMessage));
}

void CktXercesSimpleWriter::OnStartElement(const CktXmlName& name)
{
    try {
        if (m_pDocument == nullptr) {
            xercesc::DOMImplementation* implementation = CktXercesSimpleWriterImplementation();
            m_pSerializer = implementation->createLSSerializer();
            m_pSerializer->setNewLine(u"\r\n");
            xercesc::DOMConfiguration* configuration = m_pSerializer->getDomConfig();
            if (m_prettyPrint)
                configuration->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
            configuration->setParameter(xercesc::XMLUni::fgDOMWRTBOM, true);
            m_pDocument = implementation->createDocument(CktXercesSimpleWriterNamespace(m_namespaceUri),
                                                         name.GetLocalName().GetUTF16Ptr(), nullptr);
            // createDocument has already made the root element, so it is fetched here and not
            // appended.
            m_pRootElement = m_pDocument->getDocumentElement();
            ApplyAttributes(m_pRootElement);
            return;
        }
        xercesc::DOMElement* element =
            m_pDocument->createElementNS(CktXercesSimpleWriterNamespace(m_namespaceUri), name.GetLocalName().GetUTF16Ptr());
        // The attributes come first: if one has an invalid name, the exception leaves the element
        // out of the tree. Starting a, b and c in turn gives a root a with the children b and c,
        // side by side.
        ApplyAttributes(element);
        m_pRootElement->appendChild(element);
    } catch (const xercesc::DOMException& e) {
        throw CktXmlException(CktXmlStrings::Copy(e.getMessage()));
    }
}

void CktXercesSimpleWriter::ClearAttributes()
{
    if (m_pAttributes != nullptr)
        m_pAttributes->Clear();
}

void CktXercesSimpleWriter::AddAttribute(const CString& namespaceUri, const CString& localName,
                                         const CString& qualifiedName, const CString&, const CString& value)
{
    if (m_pAttributes == nullptr)
        m_pAttributes = new CktXercesSaxAttributes();
    m_pAttributes->AddAttribute(new CktXercesAttribute(localName, namespaceUri, qualifiedName, value));
}

void CktXercesSimpleWriter::ApplyAttributes(xercesc::DOMElement* element)
{
    const unsigned count = m_pAttributes != nullptr ? m_pAttributes->getLength() : 0;
    for (unsigned i = 0; i < count; ++i) {
        const CktXercesAttribute* attribute = m_pAttributes->GetAttribute(i);
        // The namespace declaration is the serialiser's: it declares the root's namespace.
        if (attribute->GetLocalName().IsEmpty())
            continue;
        // Only the local name is used: an attribute given as d with the qualified name c:d is
        // written as d.
        element->setAttribute(attribute->GetLocalName().GetUTF16Ptr(), attribute->GetValue().GetUTF16Ptr());
    }
}
