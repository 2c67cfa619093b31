// "TopicShape": the base of the three shape properties of a topic: the shape's picture (its
// image data) and the margins between the content and the outline, once for horizontal
// layouts and once ("Vertical...") for org charts. Every value defaults to the style.
#pragma once

#include "CktDataModelDirectValueWithDefault.h"
#include "CktImageDataProperty.h"
#include "CktSizeAttribute.h"
#include "TlDataModelClassStatics.h"

class CktTopicShapeProperty : public CktImageDataProperty {
    DECLARE_XML_ABSTRACT_COMPLEX_CLASS(CktTopicShapeProperty, CktImageDataProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    using CktMargin = CktDataModelDirectValueWithDefault<float, kDefaultSourceStyle, CktSizeAttribute>;

    CktTopicShapeProperty();
    ~CktTopicShapeProperty() override;

    bool IsMergedInRange() override;
    // Outside the style: the matching shape of the object's style entry; inside a group that
    // is not mandatory: the same shape a step up the style walk; else none.
    CktImageDataProperty* FindDefaultImageDataProperty() override;

    CktMargin m_leftMargin;
    CktMargin m_rightMargin;
    CktMargin m_topMargin;
    CktMargin m_bottomMargin;
    CktMargin m_verticalLeftMargin;
    CktMargin m_verticalRightMargin;
    CktMargin m_verticalTopMargin;
    CktMargin m_verticalBottomMargin;

protected:
    // The margins: 0.0 horizontally, 2.5 vertically.
    void OnValidateMandatoryDefaultsProperty() override;
    // The vertical margins without an own value, by the group's level: 2.5 without a level,
    // 2.0 at level 0, 1.0 at level 1, 0.0 deeper. Runs only when a subclass asks for it.
    void OnValidateDefaultsProperty() override;
};
