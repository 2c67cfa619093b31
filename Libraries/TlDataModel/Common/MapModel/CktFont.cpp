/*
 * Binds the seven font attributes and ties them to the value property above the font. The
 * constructor hands the font itself to the colour value, so that CustomizeDefaultValue can adjust
 * the colour's default.
 */
#include "CktFont.h"

#include "CktColorAttribute.h"
#include "CktDataModelObject.h"
#include "CktDataModelValueProperty.h"
#include "CktReviewColors.h"
#include "CktTextProperty.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

#include <cstdint>

IMPLEMENT_XML_COMPLEX_CLASS(CktFont, ThoughtLoomApplicationNamespaceUri, FontTypeName)

BEGIN_XML_DIRECT_NODES(CktFont)
    TL_FONT_ATTRIBUTE_NODES()
END_XML_DIRECT_NODES()

CktFont::CktFont() : m_color(static_cast<CktFontInternal*>(this)) {}

CktFont::~CktFont() = default;

void CktFont::RegisterDirectValues()
{
    m_name.Register();
    m_bold.Register();
    m_italic.Register();
    m_underline.Register();
    m_strikethrough.Register();
    m_size.Register();
    m_color.Register();
}

void CktFont::LookUpFaceDefaults()
{
    // Without a value property above the font nothing is looked up. Underline, strikethrough and
    // colour are not part of this walk.
    if (CktDataModelValueProperty* owner = m_name.GetContainingValueProperty())
        owner->LookUpStyleDefaults(m_name, m_size, m_bold, m_italic);
}

uint32_t CktFont::CustomizeDefaultValue(const uint32_t& value, EktDefaultSourceUsed)
{
    // Only the font of a topic's own text takes its reviewer's colour.
    CktXmlElement* text = GetParentElement();
    // A font under any other kind of element keeps the default it was given.
    if (text == nullptr || !text->IsKindOf(&CktTextProperty::classCktTextProperty))
        return value;
    CktDataModelObject* object = static_cast<CktTextProperty*>(text)->GetContainingObject();
    // The text must be a direct child of its object; one nested deeper keeps the plain default,
    // although a containing object was found.
    if (object == nullptr || text->GetParentElement() != object)
        return value;
    return CktReviewColors::CustomizeTopicFontColor(object, value);
}
