// "TopicLayout": how a topic lays out its content inside its shape: text width and how it is
// applied, minimum height, padding, the image's place and the alignments. Every value defaults
// to the style.
#pragma once

#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelValueProperty.h"
#include "CktSizeAttribute.h"
#include "CktTopicLayoutHorizontalAlignmentAttribute.h"
#include "CktTopicLayoutVerticalAlignmentAttribute.h"
#include "CktTopicTextAndImagePositionAttribute.h"
#include "CktTopicWidthControlAttribute.h"

class CktTopicLayoutProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTopicLayoutProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktTopicLayoutProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTopicLayoutProperty();
    ~CktTopicLayoutProperty() override;

    CktDataModelDirectValueWithDefault<float, kDefaultSourceStyle, CktSizeAttribute> m_width;
    CktDataModelDirectValueWithDefault<float, kDefaultSourceStyle, CktSizeAttribute> m_minimumHeight;
    CktDataModelDirectValueWithDefault<float, kDefaultSourceStyle, CktSizeAttribute> m_padding;
    CktDataModelDirectValueWithDefault<EktTopicWidthControl, kDefaultSourceStyle, CktTopicWidthControlAttribute> m_topicWidthControl;
    CktDataModelDirectValueWithDefault<EktTopicTextAndImagePosition, kDefaultSourceStyle, CktTopicTextAndImagePositionAttribute>
        m_topicTextAndImagePosition;
    CktDataModelDirectValueWithDefault<EktTopicLayoutVerticalAlignment, kDefaultSourceStyle, CktTopicLayoutVerticalAlignmentAttribute>
        m_topicLayoutVerticalAlignment;
    CktDataModelDirectValueWithDefault<EktTopicLayoutHorizontalAlignment, kDefaultSourceStyle,
                                       CktTopicLayoutHorizontalAlignmentAttribute>
        m_topicLayoutHorizontalAlignment;

protected:
    // 50.0, 5.0, 1.0 and the four enumerations at 2.
    void OnValidateMandatoryDefaultsProperty() override;
};
