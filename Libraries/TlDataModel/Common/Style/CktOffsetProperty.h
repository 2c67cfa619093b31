// "Offset": the position of a topic relative to its parent in millimetres (y grows downward),
// and the priority of that position among the siblings' offsets (0 the most recent; all bits
// set means none). Unset values read 0.0. A change marks the offset dirty, not its topic.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktOffsetAttribute.h"
#include "CktOffsetPriorityAttribute.h"

#include <cstdint>

class CktOffsetProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktOffsetProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktOffsetProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    static constexpr uint32_t NoOffsetPriority = 0xFFFFFFFF;

    CktOffsetProperty();
    ~CktOffsetProperty() override;

    // The coordinates, 0.0 while unset.
    float GetCX() const { return m_cx.IsNull() ? 0.0f : m_cx.GetValue(); }
    float GetCY() const { return m_cy.IsNull() ? 0.0f : m_cy.GetValue(); }
    void GetOffset(float& cx, float& cy) const
    {
        cx = GetCX();
        cy = GetCY();
    }
    // "CX", then "CY": two changes.
    void SetOffset(float cx, float cy);
    // NoOffsetPriority while unset.
    uint32_t GetOffsetPriority() const { return m_offsetPriority.IsNull() ? NoOffsetPriority : m_offsetPriority.GetValue(); }
    // NoOffsetPriority removes the priority, always as a change.
    void SetOffsetPriority(uint32_t priority);

    bool IsDirtyPropagatedToObject() override;

    CktDataModelDirectValueSimple<float, CktOffsetAttribute> m_cx;
    CktDataModelDirectValueSimple<float, CktOffsetAttribute> m_cy;
    CktDataModelDirectValueSimple<uint32_t, CktOffsetPriorityAttribute> m_offsetPriority;
};
