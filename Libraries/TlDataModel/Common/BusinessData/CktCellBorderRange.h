// "CellBorderRange": the borders of a rectangle of table cells: one kind per edge of the
// rectangle, and a grid flag that draws single lines around every cell in it. A range read
// without the grid flag gets it false.
#pragma once

#include "CktCellFormatRangeBase.h"
#include "CktXmlDirectAttribute.h"
#include "EktCellBorderType.h"

class CktCellBorderTypeAttribute;
class CktXmlBooleanAttribute;

class CktCellBorderRange : public CktCellFormatRangeBase {
    DECLARE_XML_COMPLEX_CLASS(CktCellBorderRange, CktCellFormatRangeBase)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCellBorderRange();
    ~CktCellBorderRange() override;

    void SetTopBorder(EktCellBorderType type);
    void SetLeftBorder(EktCellBorderType type);
    void SetBottomBorder(EktCellBorderType type);
    void SetRightBorder(EktCellBorderType type);
    void SetGrid(bool grid);
    bool IsGrid() const { return m_cellGridBorder.GetValue(); }
    // All four edges are present and none; the grid flag does not count.
    bool IsBorderNone() const;
    bool IsEmpty() const override;
    bool CanMergeWithRange(CktCellFormatRangeBase* other) override;

    CktXmlDirectAttribute<EktCellBorderType, CktCellBorderTypeAttribute> m_cellRightBorder;
    CktXmlDirectAttribute<EktCellBorderType, CktCellBorderTypeAttribute> m_cellBottomBorder;
    CktXmlDirectAttribute<EktCellBorderType, CktCellBorderTypeAttribute> m_cellLeftBorder;
    CktXmlDirectAttribute<EktCellBorderType, CktCellBorderTypeAttribute> m_cellTopBorder;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_cellGridBorder;

protected:
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
