// "Row": one row of a table: its cells, its 0-based position, its URI, header text and
// height. It finds its cells by column URI through a map that is not written.
#pragma once

#include "CAtlMap.h"
#include "CString.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElementList.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktCell;
class CktXmlAnyUriAttribute;
class CktXmlFloatAttribute;
class CktXmlStringAttribute;
class CktXmlUnsignedIntAttribute;

class CktRow : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktRow, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktRow();
    ~CktRow() override;

    // A new row with its URI and index; nothing is reported.
    static CktRow* New(CktXmlContext* context, const CString& uri, uint32_t index);

    uint32_t GetIndex() const { return m_index.GetValue(); }
    const CString& GetRowUri() const { return m_rowUri.GetValue(); }

    POSITION GetCellHeadPosition() const { return m_cells.GetHeadPosition(); }
    CktCell* GetNextCell(POSITION& position) const;
    CktCell* GetHeadCell() const;
    CktCell* GetCellAt(POSITION position) const;
    uint32_t GetCellCount() const { return m_cells.GetCount(); }
    // The cell of the column URI; the later one when two name it; null when none does.
    CktCell* GetCell(const CString& columnUri) const;

    // A new cell of the column at the end of the row, as one change.
    CktCell* AddCell(const CString& columnUri);
    // Enters a cell at the end of the row; nothing is reported.
    void AddCellInternal(CktCell* cell);
    // Removes and deletes the cell, as one change; a cell of another row is left alone.
    void RemoveCellInternal(CktCell* cell);
    // Deletes every cell; nothing is reported.
    void RemoveAllCellsInternal();
    void UpdateCellsByColumnUri();

    void SetIndexInternal(uint32_t index);
    void SetRowHeader(const CString& header);
    void SetRowHeight(float height);
    // No cell and none of the four attributes.
    bool IsEmpty() const;

    CktXmlDirectElementList<CktCell> m_cells;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
    CktXmlDirectAttribute<CString, CktXmlAnyUriAttribute> m_rowUri;
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_rowHeader;
    CktXmlDirectAttribute<float, CktXmlFloatAttribute> m_rowHeight;

protected:
    void OnAfterInitialize() override;
    void OnBeforeDelete() override;

private:
    CAtlMap<CString, CktCell*> m_cellsByColumnUri;
};
