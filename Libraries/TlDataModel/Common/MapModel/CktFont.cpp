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

#include <cstddef>
#include <cstdint>

IMPLEMENT_XML_COMPLEX_CLASS(CktFont, ThoughtLoomApplicationNamespaceUri, FontTypeName)

BEGIN_XML_DIRECT_NODES(CktFont)
    TL_FONT_ATTRIBUTE_NODES()
END_XML_DIRECT_NODES()

CktFont::CktFont() : m_colorCustomizer(this), m_color(&m_colorCustomizer) {}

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
    CktDataModelValueProperty* owner = m_name.GetContainingValueProperty();
    if (owner == nullptr || owner->IsDefaultsGroupContained())
        return;
    constexpr size_t kValues = 4;
    bool waiting[kValues] = {m_name.WaitsForStyleDefault(), m_size.WaitsForStyleDefault(), m_bold.WaitsForStyleDefault(),
                             m_italic.WaitsForStyleDefault()};
    const uint32_t all[kValues] = {m_name.GetIndex(), m_size.GetIndex(), m_bold.GetIndex(), m_italic.GetIndex()};
    uint32_t indexes[kValues];
    size_t count = 0;
    for (size_t i = 0; i < kValues; ++i) {
        if (waiting[i])
            indexes[count++] = all[i];
    }
    if (count < 2)
        return;
    CktDataModelValueProperty* found[kValues] = {};
    owner->FindDefaultDataModelValuePropertiesFromStyle(indexes, count, found);
    size_t at = 0;
    auto take = [&](const auto& value, bool wanted) {
        if (!wanted)
            return;
        value.TakeDefault(value.FindDefaultDataModelDirectValueFromProperty(found[at], indexes[at]), kDefaultSourceUsedStyle);
        ++at;
    };
    take(m_name, waiting[0]);
    take(m_size, waiting[1]);
    take(m_bold, waiting[2]);
    take(m_italic, waiting[3]);
}

uint32_t CktFont::CktFontColorCustomizer::CustomizeDefaultValue(const uint32_t& value, EktDefaultSourceUsed)
{
    // Only the font of a topic's own text takes its reviewer's colour.
    CktXmlElement* text = GetOwner()->GetParentElement();
    if (text == nullptr || !text->IsKindOf(&CktTextProperty::classCktTextProperty))
        return value;
    CktDataModelObject* object = static_cast<CktTextProperty*>(text)->GetContainingObject();
    if (object == nullptr || text->GetParentElement() != object)
        return value;
    return CktReviewColors::CustomizeTopicFontColor(object, value);
}
