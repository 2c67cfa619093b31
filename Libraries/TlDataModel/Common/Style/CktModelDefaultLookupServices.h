// The default-lookup services of the document model: the topic's kind, level, parents and
// org-chart place from CktTopic, and the style of a host's map with its walk from
// CktStyleGroupProperty. One instance is installed when the library loads.
#pragma once

#include "CktDefaultLookupServices.h"

class CktModelDefaultLookupServices : public CktDefaultLookupServices {
public:
    CktModelDefaultLookupServices() = default;
    ~CktModelDefaultLookupServices() override;

    // The instance the library installs.
    static CktModelDefaultLookupServices& Instance();

    uint16_t GetTopicKind(CktDataModelObject* topic) override;
    uint32_t GetTopicLevel(CktDataModelObject* topic) override;
    CktDataModelObject* GetParentTopic(CktDataModelObject* topic) override;
    CktDataModelObject* GetParentRelationship(CktDataModelObject* topic) override;
    bool IsOrgChartIntegralTopic(CktDataModelObject* topic) override;
    bool IsOrgChartIntegralSubTopic(CktDataModelObject* topic) override;
    uint32_t GetOrgChartLevel(CktDataModelObject* topic) override;

    CktDataModelGroupProperty* GetStyleGroupProperty(CktDataModelHost* host) override;
    CktDataModelGroupProperty* GetDefaultStyleGroupProperty(CktDataModelHost* host) override;
    CktDataModelGroupProperty* FindNextDefaultsGroupProperty(CktDataModelGroupProperty* style, EktStyleDefaults& kind,
                                                             uint32_t& level) override;
    CktDataModelGroupProperty* GetRelationshipDefaultsGroupProperty(CktDataModelGroupProperty* style) override;
    CktDataModelGroupProperty* GetBoundaryDefaultsGroupProperty(CktDataModelGroupProperty* style) override;
    CktDataModelGroupProperty* GetImageDefaultsGroupProperty(CktDataModelGroupProperty* style) override;
    bool IsMandatory(CktDataModelGroupProperty* defaultsGroup) override;
};
