// "InkSketch": a drawing attached to a topic: its ink, its scale factors and its state in each
// map view. Never selected itself.
#pragma once

#include "CktDataModelObject.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"

#include <cstdint>

class CObject;
class CktInkDataProperty;
class CktInkScaleFactorsProperty;
class CktInkSketchViewGroupProperty;
class CktTopic;

class CktInkSketch : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktInkSketch, CktDataModelObject)
    DECLARE_XML_DIRECT_NODES()
public:
    CktInkSketch();
    ~CktInkSketch() override;

    CktInkDataProperty* GetInkDataProperty();
    CktInkScaleFactorsProperty* GetInkScaleFactorsProperty();
    // The image of the ink data; see CktInkDataProperty::GetInkObject.
    CObject* GetInkObject();
    // The topic right above the sketch, or null.
    CktTopic* GetContainingTopic();

    bool IsSelectable() override;
    // A group made for a view starts as a copy of the group of the lowest view that has one.
    CktInkSketchViewGroupProperty* GetInkSketchViewGroupProperty(uint32_t viewIndex, bool create);
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;

protected:
    CktXmlDirectElement<CktInkDataProperty> m_inkData;
    CktXmlDirectElement<CktInkScaleFactorsProperty> m_inkScaleFactors;
    CktXmlDirectElementArray<CktInkSketchViewGroupProperty> m_inkSketchViewGroups;
};
