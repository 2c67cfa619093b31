/*
 * Keys a group of topic defaults by tree level: the Level attribute doubles as the array index,
 * and the rest comes from the base group.
 */
#include "CktTopicAtLevelDefaultsGroupProperty.h"

#include "CktLevelAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTopicAtLevelDefaultsGroupProperty, ThoughtLoomApplicationNamespaceUri,
                            TopicAtLevelDefaultsGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktTopicAtLevelDefaultsGroupProperty)
    XML_DIRECT_NODE(m_level, ThoughtLoomApplicationNamespaceUri, LevelAttributeName)
END_XML_DIRECT_NODES()

CktTopicAtLevelDefaultsGroupProperty::CktTopicAtLevelDefaultsGroupProperty() = default;

CktTopicAtLevelDefaultsGroupProperty::~CktTopicAtLevelDefaultsGroupProperty() = default;

// The base class decides by element name; a level group is optional under any name.
bool CktTopicAtLevelDefaultsGroupProperty::IsMandatory()
{
    return false;
}

// A group without the attribute and one with Level 0 yield the same index; only m_level tells them
// apart.
uint32_t CktTopicAtLevelDefaultsGroupProperty::GetArrayIndex() const
{
    return m_level.IsNull() ? 0 : m_level.GetValue();
}

void CktTopicAtLevelDefaultsGroupProperty::SetArrayIndex(uint32_t index)
{
    m_level.SetValue(index);
}

bool CktTopicAtLevelDefaultsGroupProperty::IsCoreAttributeName(const CktXmlName& name)
{
    return name == m_level.GetName() || CktTopicDefaultsGroupProperty::IsCoreAttributeName(name);
}
