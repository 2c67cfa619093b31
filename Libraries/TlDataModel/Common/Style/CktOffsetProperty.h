// "Offset": the position of a topic relative to its parent in millimetres (y grows downward),
// and the priority of that position. A new offset reads 0.0 for both coordinates.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktOffsetAttribute.h"
#include "CktOffsetPriorityAttribute.h"

#include <cstdint>

class CktOffsetProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktOffsetProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktOffsetProperty();
    ~CktOffsetProperty() override;

    // The coordinates, 0.0 while unset.
    float GetCX() const { return m_cx.IsNull() ? 0.0f : m_cx.GetValue(); }
    float GetCY() const { return m_cy.IsNull() ? 0.0f : m_cy.GetValue(); }

    CktDataModelDirectValueSimple<float, CktOffsetAttribute> m_cx;
    CktDataModelDirectValueSimple<float, CktOffsetAttribute> m_cy;
    CktDataModelDirectValueSimple<uint32_t, CktOffsetPriorityAttribute> m_offsetPriority;
};
