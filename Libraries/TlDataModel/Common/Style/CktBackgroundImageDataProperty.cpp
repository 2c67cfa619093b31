/*
 * Adds transparency and tiling to the image data of the base class, turns transparency into a
 * drawing opacity, and resets both values together with the picture.
 */
#include "CktBackgroundImageDataProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBackgroundImageDataProperty, ThoughtLoomApplicationNamespaceUri, BackgroundImageDataTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktBackgroundImageDataProperty, ThoughtLoomApplicationNamespaceUri, BackgroundImageDataElementName)

BEGIN_XML_DIRECT_NODES(CktBackgroundImageDataProperty)
    XML_DIRECT_NODE(m_transparency, ThoughtLoomApplicationNamespaceUri, TransparencyAttributeName)
    XML_DIRECT_NODE(m_imageTileOption, ThoughtLoomApplicationNamespaceUri, ImageTileOptionAttributeName)
END_XML_DIRECT_NODES()

CktBackgroundImageDataProperty::CktBackgroundImageDataProperty() = default;

CktBackgroundImageDataProperty::~CktBackgroundImageDataProperty() = default;

// An absent transparency counts as 0 and gives 1.0; 30 gives 0.7. Values of 100 and above are
// caught first, since 100 - 120 would wrap round in unsigned arithmetic.
float CktBackgroundImageDataProperty::GetOpacity() const
{
    const uint32_t transparency = m_transparency.IsNull() ? 0 : m_transparency.GetValue();
    return transparency >= 100 ? 0.0f : static_cast<float>(100 - transparency) / 100.0f;
}

// Both values are touched only when they differ from the emptied state, so emptying twice makes no
// further change to them.
void CktBackgroundImageDataProperty::Empty()
{
    CktImageDataProperty::Empty();
    if (!m_transparency.IsNull())
        m_transparency.SetNull();
    if (m_imageTileOption.IsNull() || m_imageTileOption.GetValue() != kImageTileOptionNoFlip)
        m_imageTileOption.SetValue(kImageTileOptionNoFlip);
}

void CktBackgroundImageDataProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    if (m_imageTileOption.IsNull())
        m_imageTileOption.SetValue(kImageTileOptionNoFlip);
    CktImageDataProperty::OnAfterRead(context);
}
