// "CellTextAlignmentRange": the horizontal alignment of the text of a rectangle of table cells.
#pragma once

#include "CktCellFormatRangeBase.h"
#include "CktXmlDirectAttribute.h"
#include "EktTextAlignment.h"

class CktTextAlignmentAttribute;

class CktCellTextAlignmentRange : public CktCellFormatRangeBase {
    DECLARE_XML_COMPLEX_CLASS(CktCellTextAlignmentRange, CktCellFormatRangeBase)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCellTextAlignmentRange();
    ~CktCellTextAlignmentRange() override;

    void SetTextAlignment(EktTextAlignment alignment);
    void SetTextAlignmentNull();
    // Presence alone decides: a range whose alignment is set has content, whatever the value.
    bool IsEmpty() const override { return m_textAlignment.IsNull(); }
    // True only for another text alignment range that the base accepts too and whose alignment
    // value is equal.
    bool CanMergeWithRange(CktCellFormatRangeBase* other) override;

    CktXmlDirectAttribute<EktTextAlignment, CktTextAlignmentAttribute> m_textAlignment;
};
