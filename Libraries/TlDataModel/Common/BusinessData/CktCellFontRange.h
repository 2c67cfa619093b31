// "CellFontRange": the font of the text of a rectangle of table cells: name, four style flags,
// size and colour, each on its own.
#pragma once

#include "CktCellFormatRangeBase.h"
#include "CktTableFontAttributes.h"

class CktCellFontRange : public CktCellFormatRangeBase {
    DECLARE_XML_COMPLEX_CLASS(CktCellFontRange, CktCellFormatRangeBase)
    DECLARE_XML_DIRECT_NODES()
    DECLARE_TABLE_FONT_ATTRIBUTES()
public:
    CktCellFontRange();
    ~CktCellFontRange() override;

    bool IsEmpty() const override { return HasNoFontAttribute(); }
    bool CanMergeWithRange(CktCellFormatRangeBase* other) override;
};
