// The records of the markers panel's fixed groups, one per kind, each made on its first request
// and kept until the records go.
#pragma once

#include "OktMarkerData.h"

#include <memory>

class CObject;

class OktMarkerGroupRecords : public OktMarkerGroupsSupplier {
public:
    OktMarkerGroupRecords();
    ~OktMarkerGroupRecords() override;
    OktMarkerGroupRecords(const OktMarkerGroupRecords&) = delete;
    OktMarkerGroupRecords& operator=(const OktMarkerGroupRecords&) = delete;

    CObject* TaskPriorityMarkerGroup() override;
    CObject* TaskPercentageMarkerGroup() override;
    CObject* TaskResourceMarkerGroup() override;
    CObject* TextLabelMarkerGroup() override;
    CObject* FillColorMarkerGroup() override;
    CObject* TextColorMarkerGroup() override;
    CObject* StaticIconMarkerGroup() override;
    CObject* DynamicIconMarkerGroup() override;
    // Whether the object is one of these records (compared by address only).
    bool IsGroupRecord(const CObject* object) const;

private:
    std::unique_ptr<CObject> m_priorities;
    std::unique_ptr<CObject> m_percentages;
    std::unique_ptr<CObject> m_resources;
    std::unique_ptr<CObject> m_textLabels;
    std::unique_ptr<CObject> m_fillColors;
    std::unique_ptr<CObject> m_textColors;
    std::unique_ptr<CObject> m_staticIcons;
    std::unique_ptr<CObject> m_dynamicIcons;
};
