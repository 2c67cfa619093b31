// "CellFillColorRange": the fill colour of a rectangle of table cells.
#pragma once

#include "CktCellFormatRangeBase.h"
#include "CktXmlDirectAttribute.h"

#include <cstdint>

// The name is enough for the template argument of m_color; the .cpp includes the full type.
class CktColorAttribute;

class CktCellFillColorRange : public CktCellFormatRangeBase {
    DECLARE_XML_COMPLEX_CLASS(CktCellFillColorRange, CktCellFormatRangeBase)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCellFillColorRange();
    ~CktCellFillColorRange() override;

    void SetFillColor(uint32_t color);
    void SetFillColorNull();
    // Presence decides: a stored colour of 0 still counts as formatting, while a rectangle alone
    // does not.
    bool IsEmpty() const override { return m_color.IsNull(); }
    bool CanMergeWithRange(CktCellFormatRangeBase* other) override;

    CktXmlDirectAttribute<uint32_t, CktColorAttribute> m_color;
};
