/*
 * Turns content handler events into calls that a derived writer implements. StartElement() passes
 * the attributes on through ClearAttributes() and AddAttribute() before OnStartElement() runs, so
 * the hook finds them complete. The depth is raised before the start hook and lowered after the
 * end hook, so with matched events both see the root at depth 1.
 */
#include "CktXmlSimpleWriter.h"

#include "CktXmlSimpleAttributeMap.h"
#include "CktXmlStrings.h"

CktXmlSimpleWriter::CktXmlSimpleWriter(const char16_t* namespaceUri) : m_namespaceUri(CktXmlStrings::Copy(namespaceUri)) {}

CktXmlSimpleWriter::~CktXmlSimpleWriter() = default;

void CktXmlSimpleWriter::StartDocument()
{
    OnStartDocument();
}

void CktXmlSimpleWriter::EndDocument()
{
    OnEndDocument();
}

void CktXmlSimpleWriter::StartElement(const CktXmlName& name, CktXmlSimpleAttributeMap* attributes)
{
    ClearAttributes();
    // At depth 0 the element is the root, so the namespace is declared there and not repeated on
    // nested elements; an empty URI adds no declaration.
    if (m_depth == 0 && !m_namespaceUri.IsEmpty())
        AddAttribute(CString(), CString(), CString(u"xmlns"), CString(), m_namespaceUri);
    if (attributes != nullptr) {
        for (POSITION pos = attributes->GetStartPosition(); pos != nullptr;) {
            const auto* pair = attributes->GetNext(pos);
            const CString& localName = pair->m_key.GetLocalName();
            AddAttribute(m_namespaceUri, localName, localName, CString(), pair->m_value);
        }
    }
    IncreaseDepth();
    OnStartElement(name);
}

void CktXmlSimpleWriter::EndElement(const CktXmlName& name)
{
    OnEndElement(name);
    DecreaseDepth();
}

void CktXmlSimpleWriter::Characters(const char16_t* text)
{
    OnCharacters(text);
}

void CktXmlSimpleWriter::OnStartDocument() {}

void CktXmlSimpleWriter::OnEndDocument() {}

void CktXmlSimpleWriter::OnStartElement(const CktXmlName&) {}

void CktXmlSimpleWriter::OnEndElement(const CktXmlName&) {}

void CktXmlSimpleWriter::OnCharacters(const char16_t*) {}

void CktXmlSimpleWriter::IncreaseDepth()
{
    ++m_depth;
}

void CktXmlSimpleWriter::DecreaseDepth()
{
    --m_depth;
}

int32_t CktXmlSimpleWriter::GetDepth()
{
    return m_depth;
}
