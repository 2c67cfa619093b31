// The map's list of baselines, newest first: each baseline's "Index" is its position, and at
// most 63 are kept.
#pragma once

#include "CktDataModelBaseline.h"
#include "CktDataModelProperty.h"
#include "CktXmlDirectElementArray.h"

#include <cstdint>

class CktDataModelBaselinesProperty : public CktDataModelProperty {
    DECLARE_XML_COMPLEX_CLASS(CktDataModelBaselinesProperty, CktDataModelProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    static constexpr uint32_t MaximumBaselineCount = 63;

    CktDataModelBaselinesProperty();
    ~CktDataModelBaselinesProperty() override;

    // No child node.
    bool IsEmpty() override;
    uint32_t GetBaselineCount() const;
    // A new baseline at position 0 with the id when one is given, else a new unique id; the
    // oldest is deleted first when the list is full. Answers the new baseline's position.
    uint32_t AddBaselineWithId(const CktId* id);
    void DeleteAllBaselines();
    // Null when none.
    CktDataModelBaseline* FindBaselineById(const CktId& id) const;
    CktDataModelBaseline* FindBaselineByIndex(uint32_t index) const;

protected:
    CktXmlDirectElementArray<CktDataModelBaseline> m_baselines;
};
