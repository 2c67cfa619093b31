// Shared pieces of the table tests: tables made or read in a map-model context, their XML, and
// a host that counts the change notifications it hears.
#pragma once

#include "MapModel/MapModelTestSupport.h"

#include <string>

class CktDataModelValueProperty;
class CktTableBusinessDataGroupProperty;
class CktTableBusinessDataProperty;

namespace TlDataModelTest {

class CktCountingMapHost : public CktMapModelHost {
public:
    int m_before = 0;
    int m_after = 0;

protected:
    void OnBeforeValuePropertyModified(CktDataModelValueProperty* property) override;
    void OnValuePropertyModified(CktDataModelValueProperty* property) override;
};

// A three-by-three table with texts, numbers, a comment and formulas, ranges of every kind
// (font, value format with each detail format, alignment, fill, side, grid and none borders),
// both chart ranges and scrolled view data. Every setting a read table gets is set, so the table
// reads back as it was written.
void FillTestTable(CktTableBusinessDataGroupProperty* group);

class TableTest : public MapModelTest {
protected:
    CktMapModelHost* CreateMapHost() override { return new CktCountingMapHost; }
    CktCountingMapHost* CountingHost() { return static_cast<CktCountingMapHost*>(m_pMapHost); }

    // A new table, kept to the end of the test.
    CktTableBusinessDataProperty* MakeTable();
    // The table read from the content of a "TableBusinessData" element (attributes and
    // children as XML text); null, with a failure, when it cannot be read.
    CktTableBusinessDataProperty* ReadTable(const std::string& attributes, const std::string& children);
    // The table written alone, without the XML declaration.
    static std::string TableXml(CktTableBusinessDataProperty* table);
};

}  // namespace TlDataModelTest
