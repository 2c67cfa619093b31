// Shared pieces of the table tests: tables made or read in a map-model context, their XML, and
// a host that counts the change notifications it hears.
#pragma once

#include "MapModel/MapModelTestSupport.h"

#include <string>

class CktDataModelValueProperty;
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
