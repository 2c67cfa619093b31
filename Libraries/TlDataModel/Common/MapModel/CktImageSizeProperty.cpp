/*
 * Keeps a width and a height as two values that can each be absent, read and written as a pair.
 */
#include "CktImageSizeProperty.h"

#include "CktSizeAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktImageSizeProperty, ThoughtLoomApplicationNamespaceUri, ImageSizeTypeName)

BEGIN_XML_DIRECT_NODES(CktImageSizeProperty)
    XML_DIRECT_NODE(m_width, ThoughtLoomApplicationNamespaceUri, WidthAttributeName)
    XML_DIRECT_NODE(m_height, ThoughtLoomApplicationNamespaceUri, HeightAttributeName)
END_XML_DIRECT_NODES()

CktImageSizeProperty::CktImageSizeProperty() = default;

CktImageSizeProperty::~CktImageSizeProperty() = default;

CktImageSizeProperty* CktImageSizeProperty::New(CktXmlContext* context, float width, float height)
{
    CktImageSizeProperty* size = New(context);
    size->m_width.SetValue(width);
    size->m_height.SetValue(height);
    return size;
}

void CktImageSizeProperty::GetSize(float& width, float& height) const
{
    // Each side is tested by itself, so a stored width of 40 with no height reads as 40 by 0.
    width = m_width.IsNull() ? 0.0f : m_width.GetValue();
    height = m_height.IsNull() ? 0.0f : m_height.GetValue();
}

void CktImageSizeProperty::SetSize(float width, float height)
{
    // Both writes must stay between this call and the matching after call, or they would not count
    // as the same change.
    BeforeValuePropertyModified();
    m_width.SetValue(width);
    m_height.SetValue(height);
    AfterValuePropertyModified();
}
