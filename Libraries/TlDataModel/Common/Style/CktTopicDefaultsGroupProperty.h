// "TopicDefaultsGroup": the defaults of one kind of topic, under the names "RootTopicDefaultsGroup",
// "CalloutTopicDefaultsGroup", "LabelTopicDefaultsGroup" and "OrgChartTopicDefaultsGroup" of the
// style sheet. Only the root topic's group is mandatory.
#pragma once

#include "CktDefaultsGroupProperty.h"
#include "CktXmlDirectElement.h"

class CktCalloutFloatingTopicShapeProperty;
class CktColorProperty;
class CktLabelFloatingTopicShapeProperty;
class CktSubTopicShapeProperty;
class CktSubTopicsShapeProperty;
class CktTextProperty;
class CktTopicLayoutProperty;

class CktTopicDefaultsGroupProperty : public CktDefaultsGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTopicDefaultsGroupProperty, CktDefaultsGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTopicDefaultsGroupProperty();
    ~CktTopicDefaultsGroupProperty() override;

    // True when the group stands as "RootTopicDefaultsGroup".
    bool IsMandatory() override;

    // The children, or null; none is made here.
    CktTextProperty* GetDefaultTextProperty() const;
    CktColorProperty* GetDefaultColorProperty() const;
    CktSubTopicShapeProperty* GetDefaultSubTopicShapeProperty() const;
    CktLabelFloatingTopicShapeProperty* GetDefaultLabelFloatingTopicShapeProperty() const;
    CktCalloutFloatingTopicShapeProperty* GetDefaultCalloutFloatingTopicShapeProperty() const;
    CktTopicLayoutProperty* GetDefaultTopicLayoutProperty() const;
    CktSubTopicsShapeProperty* GetDefaultSubTopicsShapeProperty() const;

protected:
    void AddMissingDefaultsProperties() override;

    CktXmlDirectElement<CktTextProperty> m_defaultText;
    CktXmlDirectElement<CktColorProperty> m_defaultColor;
    CktXmlDirectElement<CktSubTopicShapeProperty> m_defaultSubTopicShape;
    CktXmlDirectElement<CktLabelFloatingTopicShapeProperty> m_defaultLabelFloatingTopicShape;
    CktXmlDirectElement<CktCalloutFloatingTopicShapeProperty> m_defaultCalloutFloatingTopicShape;
    CktXmlDirectElement<CktTopicLayoutProperty> m_defaultTopicLayout;
    CktXmlDirectElement<CktSubTopicsShapeProperty> m_defaultSubTopicsShape;
};
