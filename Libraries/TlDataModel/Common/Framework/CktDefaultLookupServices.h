// What the default lookup of the value properties asks of the map, topic and style classes,
// which the model builds on top of the framework: the kind, level and parents of a topic, the
// style of a host's map and of its default style, the fall-back walk over a style's defaults
// groups and whether a defaults group is mandatory. The model installs one instance at load
// time; while none is installed the lookups that need it find nothing.
//
// Objects and groups are recognised by the names of their run-time classes, so that the
// framework needs none of the model's headers.
#pragma once

#include "EktStyleDefaults.h"

#include <cstdint>

class CObject;
class CktDataModelGroupProperty;
class CktDataModelHost;
class CktDataModelObject;

class CktDefaultLookupServices {
public:
    CktDefaultLookupServices() = default;
    virtual ~CktDefaultLookupServices();
    CktDefaultLookupServices(const CktDefaultLookupServices&) = delete;
    CktDefaultLookupServices& operator=(const CktDefaultLookupServices&) = delete;

    // The services in use; null while none is installed.
    static CktDefaultLookupServices* GetInstalled();
    // Puts the services in use (not owned; null removes them) and answers those used before.
    static CktDefaultLookupServices* Install(CktDefaultLookupServices* services);

    // The classes the lookup tells apart; false for null.
    static bool IsTopic(const CObject* object);
    static bool IsRelationship(const CObject* object);
    static bool IsBoundary(const CObject* object);
    static bool IsImage(const CObject* object);
    static bool IsStyleGroupProperty(const CObject* object);
    static bool IsDefaultsGroupProperty(const CObject* object);
    static bool IsTopicAtLevelDefaultsGroupProperty(const CObject* object);
    static bool IsConnectionGroupProperty(const CObject* object);

    // A topic's kind bits and level, as the topic keeps them.
    virtual uint16_t GetTopicKind(CktDataModelObject* topic) = 0;
    virtual uint32_t GetTopicLevel(CktDataModelObject* topic) = 0;
    // The parent topic of a sub-topic or of a floating topic attached to a topic, else null.
    virtual CktDataModelObject* GetParentTopic(CktDataModelObject* topic) = 0;
    // The relationship a relationship callout hangs on, else null.
    virtual CktDataModelObject* GetParentRelationship(CktDataModelObject* topic) = 0;
    virtual bool IsOrgChartIntegralTopic(CktDataModelObject* topic) = 0;
    virtual bool IsOrgChartIntegralSubTopic(CktDataModelObject* topic) = 0;
    virtual uint32_t GetOrgChartLevel(CktDataModelObject* topic) = 0;

    // The style of the host's map (the map makes one when it has none); null without a map.
    virtual CktDataModelGroupProperty* GetStyleGroupProperty(CktDataModelHost* host) = 0;
    // The host's built-in style, or null.
    virtual CktDataModelGroupProperty* GetDefaultStyleGroupProperty(CktDataModelHost* host) = 0;
    // The next existing defaults group of the style's fall-back walk from (kind, level);
    // (kind, level) move past it, and kind becomes 0 when nothing is left to try.
    virtual CktDataModelGroupProperty* FindNextDefaultsGroupProperty(CktDataModelGroupProperty* style, EktStyleDefaults& kind,
                                                                     uint32_t& level) = 0;
    // The style's relationship, boundary and image groups, or null (none is made).
    virtual CktDataModelGroupProperty* GetRelationshipDefaultsGroupProperty(CktDataModelGroupProperty* style) = 0;
    virtual CktDataModelGroupProperty* GetBoundaryDefaultsGroupProperty(CktDataModelGroupProperty* style) = 0;
    virtual CktDataModelGroupProperty* GetImageDefaultsGroupProperty(CktDataModelGroupProperty* style) = 0;
    virtual bool IsMandatory(CktDataModelGroupProperty* defaultsGroup) = 0;
};
