/*
 * Holds a fill and a line colour and decides, by the kind of object that contains them, where
 * their defaults come from and how a found default is altered. Each colour has a customizer that
 * reaches the containing object through its owning property: one method picks the source to
 * search, the other adjusts the value found. A process-wide lookup function can replace a topic's
 * default fill.
 */
#include "CktColorProperty.h"

#include "CktDataModelObject.h"
#include "CktDefaultLookupServices.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktColorProperty, ThoughtLoomApplicationNamespaceUri, ColorTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktColorProperty, ThoughtLoomApplicationNamespaceUri, ColorElementName)

BEGIN_XML_DIRECT_NODES(CktColorProperty)
    XML_DIRECT_NODE(m_fillColor, ThoughtLoomApplicationNamespaceUri, FillColorAttributeName)
    XML_DIRECT_NODE(m_lineColor, ThoughtLoomApplicationNamespaceUri, LineColorAttributeName)
END_XML_DIRECT_NODES()

namespace CktColorPropertyNames {

// Shared by all colour properties and unguarded by any lock; null means that no topic gets a
// reviewer's fill.
CktColorProperty::ReviewTopicFillColorLookup g_reviewTopicFillColorLookup = nullptr;

}  // namespace CktColorPropertyNames

CktColorProperty::ReviewTopicFillColorLookup CktColorProperty::SetReviewTopicFillColorLookup(ReviewTopicFillColorLookup lookup)
{
    // The earlier lookup is handed back so that a caller can install its own for a while and then
    // restore the previous one.
    ReviewTopicFillColorLookup previous = CktColorPropertyNames::g_reviewTopicFillColorLookup;
    CktColorPropertyNames::g_reviewTopicFillColorLookup = lookup;
    return previous;
}

bool CktColorProperty::FindReviewTopicFillColor(CktDataModelObject* topic, uint32_t& fillColor)
{
    return CktColorPropertyNames::g_reviewTopicFillColorLookup != nullptr
           && CktColorPropertyNames::g_reviewTopicFillColorLookup(topic, fillColor);
}

CktColorProperty::CktColorProperty() = default;

CktColorProperty::~CktColorProperty() = default;

bool CktColorProperty::IsMergedInRange()
{
    return true;
}

void CktColorProperty::OnValidateMandatoryDefaultsProperty()
{
    // The line falls back to opaque black and the fill to 0, whose alpha of zero makes it fully
    // transparent.
    if (m_lineColor.IsDefault())
        m_lineColor.SetValue(0xFF000000u);
    if (m_fillColor.IsDefault())
        m_fillColor.SetValue(0u);
    CktDataModelValueProperty::OnValidateMandatoryDefaultsProperty();
}

void CktColorProperty::OnAfterResetDefaultsPropertyToSuperLevel()
{
    // The line colour keeps following the super levels instead of holding a copy.
    if (!m_lineColor.IsNull())
        m_lineColor.SetDefault();
    CktDataModelValueProperty::OnAfterResetDefaultsPropertyToSuperLevel();
}

// Customizers.

CktColorProperty::CktFillColorCustomizer::CktFillColorCustomizer(CktColorProperty* owner)
    : CktDataModelDirectValueDefaultsCustomizer<uint32_t>(owner), m_pProperty(owner)
{
}

EktDefaultSource CktColorProperty::CktFillColorCustomizer::CustomizeDefaultSource(EktDefaultSource)
{
    // A boundary takes its topic's own fill, else the fill of its topic's style.
    if (CktDefaultLookupServices::IsBoundary(m_pProperty->GetContainingObject()))
        return kDefaultSourceParentThenParentStyle;
    // Everything that is not a boundary, topics included, searches the style alone; the source
    // passed in is ignored.
    return kDefaultSourceStyle;
}

uint32_t CktColorProperty::CktFillColorCustomizer::CustomizeDefaultValue(const uint32_t& value, EktDefaultSourceUsed)
{
    CktDataModelObject* object = m_pProperty->GetContainingObject();
    if (CktDefaultLookupServices::IsTopic(object)) {
        // The reviewer's colour is used only when the lookup answers true, and it then replaces
        // the default whatever source that came from.
        uint32_t reviewerFill = 0;
        if (FindReviewTopicFillColor(object, reviewerFill))
            return reviewerFill;
        return value;
    }
    // Keeps the RGB bits and divides the alpha by four, rounding down: 0xFF336699 becomes
    // 0x3F336699, and an alpha below 4 becomes 0.
    if (CktDefaultLookupServices::IsBoundary(object))
        return (value & 0x00FFFFFFu) | (((value >> 24) >> 2) << 24);
    return value;
}

CktColorProperty::CktLineColorCustomizer::CktLineColorCustomizer(CktColorProperty* owner)
    : CktDataModelDirectValueDefaultsCustomizer<uint32_t>(owner), m_pProperty(owner)
{
}

EktDefaultSource CktColorProperty::CktLineColorCustomizer::CustomizeDefaultSource(EktDefaultSource)
{
    CktDataModelObject* object = m_pProperty->GetContainingObject();
    if (CktDefaultLookupServices::IsTopic(object))
        return kDefaultSourceAncestorsThenStyle;
    if (CktDefaultLookupServices::IsBoundary(object))
        return kDefaultSourceAncestorsThenParentStyle;
    // The member is declared with ancestors then style, so this return is what limits other
    // objects, such as relationships, to the style.
    return kDefaultSourceStyle;
}

uint32_t CktColorProperty::CktLineColorCustomizer::CustomizeDefaultValue(const uint32_t& value, EktDefaultSourceUsed)
{
    return value;
}
