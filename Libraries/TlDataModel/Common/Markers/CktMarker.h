// A marker: one named entry of a map's marker legend or of a marker set, which topics carry by
// value. Markers are never selected and keep no per-view state.
#pragma once

#include "CktDataModelObject.h"
#include "CktXmlDirectElement.h"

#include <cstdint>

class CktNameProperty;

class CktMarker : public CktDataModelObject {
    DECLARE_XML_ABSTRACT_COMPLEX_CLASS(CktMarker, CktDataModelObject)
    DECLARE_XML_DIRECT_NODES()
public:
    CktMarker();
    ~CktMarker() override;

    // The "Name" child, made on first request.
    CktNameProperty* GetNameProperty();

    bool IsSelectable() override;
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;

protected:
    CktXmlDirectElement<CktNameProperty> m_name;
};
