/*
 * Passes one element's attributes and tags on to the shared CktXercesWriter and keeps no text
 * itself. Attributes are staged in the writer before the start tag is emitted. The staging area
 * belongs to the writer, so whatever one context stages stays there until it is cleared.
 */
#include "CktXercesWritingContext.h"

#include "CktXercesWriter.h"

IMPLEMENT_RUNTIME_CLASS(CktXercesWritingContext, CktXmlWritingContext)

CktXercesWritingContext::CktXercesWritingContext(CktXmlContext* context, CObject* writingContextObject,
                                                 CktXmlElement* element, CktXmlWritingContext* parent,
                                                 CktXmlWriterNameCache* names, CktXercesWriter* writer)
    : CktXmlWritingContext(context, writingContextObject, element, parent, names), m_pWriter(writer)
{
}

CktXercesWritingContext::~CktXercesWritingContext() = default;

void CktXercesWritingContext::AddAttribute(const char16_t*, const char16_t* localName, const char16_t* qName,
                                           const char16_t*, const char16_t* value)
{
    // A null or empty qName falls back to the local name.
    m_pWriter->StageAttribute(qName != nullptr && *qName != 0 ? qName : localName, value);
}

void CktXercesWritingContext::ClearAttributes()
{
    m_pWriter->ClearStagedAttributes();
}

void CktXercesWritingContext::OnStartElement(const char16_t*, const char16_t*, bool hasContent)
{
    m_pWriter->EmitStartTag(GetQualifiedName(), hasContent);
}

void CktXercesWritingContext::OnEndElement(const char16_t*, const char16_t*, bool hasContent)
{
    // Without content the start tag already closed itself with "/>".
    if (hasContent)
        m_pWriter->EmitEndTag(GetQualifiedName());
}
