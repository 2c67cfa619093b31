// The state of a topic in one view: collapsed, its visibility, and whether its data container
// shows (a collapsed property under the name "DataContainerVisibility").
#pragma once

#include "CktCollapsedProperty.h"
#include "CktViewGroupProperty.h"
#include "CktVisibilityProperty.h"
#include "CktXmlDirectElement.h"

class CktTopicViewGroupProperty : public CktViewGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTopicViewGroupProperty, CktViewGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktTopicViewGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTopicViewGroupProperty();
    ~CktTopicViewGroupProperty() override;

    // Each made when absent.
    CktCollapsedProperty* GetCollapsedProperty();
    CktVisibilityProperty* GetVisibilityProperty();
    CktCollapsedProperty* GetDataContainerVisibilityProperty();

    CktXmlDirectElement<CktCollapsedProperty> m_collapsed;
    CktXmlDirectElement<CktVisibilityProperty> m_visibility;
    CktXmlDirectElement<CktCollapsedProperty> m_dataContainerVisibility;
};
