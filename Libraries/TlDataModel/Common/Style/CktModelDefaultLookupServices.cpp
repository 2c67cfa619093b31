/*
 * Answers the questions of the default lookup by narrowing generic model pointers to topics, style
 * groups or defaults groups and forwarding to them. The topic and style queries go through a
 * checked cast, so a null object or one of another kind gives a neutral answer instead of a failed
 * call. A static object registers the shared instance with CktDefaultLookupServices, and the
 * destructor withdraws it if it is still the one installed.
 */
#include "CktModelDefaultLookupServices.h"

#include "CktBoundaryDefaultsGroupProperty.h"
#include "CktDataModelHost.h"
#include "CktDefaultsGroupProperty.h"
#include "CktImageDefaultsGroupProperty.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktRelationshipDefaultsGroupProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktTopic.h"

namespace CktModelDefaultLookupNames {

// The kind is tested before the cast because static_cast makes no check at run time. Null comes
// back for null and for a non-topic alike, so callers need a single test.
CktTopic* AsTopic(CktDataModelObject* object)
{
    return object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(object) : nullptr;
}

CktStyleGroupProperty* AsStyle(CktDataModelGroupProperty* group)
{
    return group != nullptr && group->IsKindOf(&CktStyleGroupProperty::classCktStyleGroupProperty)
               ? static_cast<CktStyleGroupProperty*>(group)
               : nullptr;
}

// Installed before any document can exist; a test may put its own in place afterwards.
struct SktInstaller {
    SktInstaller()
    {
        // Services that are already installed win, so this step never displaces them.
        if (CktDefaultLookupServices::GetInstalled() == nullptr)
            CktDefaultLookupServices::Install(&CktModelDefaultLookupServices::Instance());
    }
};

// Nothing reads this object; it exists so that its constructor runs during static initialisation.
const SktInstaller installer;

}  // namespace CktModelDefaultLookupNames

CktModelDefaultLookupServices::~CktModelDefaultLookupServices()
{
    // Withdraws the registration only while it points here, so services installed later by someone
    // else stay. Without this the registration would keep a pointer to a destroyed object.
    if (CktDefaultLookupServices::GetInstalled() == this)
        CktDefaultLookupServices::Install(nullptr);
}

CktModelDefaultLookupServices& CktModelDefaultLookupServices::Instance()
{
    // A function-local static is built on the first call, so the installer above can use it during
    // static initialisation.
    static CktModelDefaultLookupServices services;
    return services;
}

uint16_t CktModelDefaultLookupServices::GetTopicKind(CktDataModelObject* object)
{
    CktTopic* topic = CktModelDefaultLookupNames::AsTopic(object);
    return topic != nullptr ? topic->GetTopicKind() : 0;
}

uint32_t CktModelDefaultLookupServices::GetTopicLevel(CktDataModelObject* object)
{
    CktTopic* topic = CktModelDefaultLookupNames::AsTopic(object);
    // A non-topic gets the "none" level rather than 0, because 0 is a real level with its own slot
    // in the style's arrays.
    return topic != nullptr ? topic->GetLevel() : NoStyleDefaultsLevel;
}

CktDataModelObject* CktModelDefaultLookupServices::GetParentTopic(CktDataModelObject* object)
{
    CktTopic* topic = CktModelDefaultLookupNames::AsTopic(object);
    return topic != nullptr ? topic->GetParentTopic() : nullptr;
}

CktDataModelObject* CktModelDefaultLookupServices::GetParentRelationship(CktDataModelObject* object)
{
    CktTopic* topic = CktModelDefaultLookupNames::AsTopic(object);
    return topic != nullptr ? topic->GetParentRelationship() : nullptr;
}

bool CktModelDefaultLookupServices::IsOrgChartIntegralTopic(CktDataModelObject* object)
{
    CktTopic* topic = CktModelDefaultLookupNames::AsTopic(object);
    return topic != nullptr && topic->IsOrgChartIntegralTopic();
}

bool CktModelDefaultLookupServices::IsOrgChartIntegralSubTopic(CktDataModelObject* object)
{
    CktTopic* topic = CktModelDefaultLookupNames::AsTopic(object);
    return topic != nullptr && topic->IsOrgChartIntegralSubTopic();
}

// The fallback is 0 here, unlike the "none" level that GetTopicLevel gives.
uint32_t CktModelDefaultLookupServices::GetOrgChartLevel(CktDataModelObject* object)
{
    CktTopic* topic = CktModelDefaultLookupNames::AsTopic(object);
    return topic != nullptr ? topic->GetOrgChartLevel() : 0;
}

CktDataModelGroupProperty* CktModelDefaultLookupServices::GetStyleGroupProperty(CktDataModelHost* host)
{
    // Either the host or its map may be absent; both cases give null.
    CktMap* map = host != nullptr ? host->GetMap() : nullptr;
    return map != nullptr ? map->GetStyleGroupProperty() : nullptr;
}

CktDataModelGroupProperty* CktModelDefaultLookupServices::GetDefaultStyleGroupProperty(CktDataModelHost* host)
{
    return host != nullptr ? host->GetDefaultStyleGroupProperty() : nullptr;
}

CktDataModelGroupProperty* CktModelDefaultLookupServices::FindNextDefaultsGroupProperty(CktDataModelGroupProperty* style,
                                                                                       EktStyleDefaults& kind, uint32_t& level)
{
    CktStyleGroupProperty* sheet = CktModelDefaultLookupNames::AsStyle(style);
    // Without a style, kind and level are set to the same end state that the style's own walk
    // leaves, so a caller looping on either the result or the kind stops.
    if (sheet == nullptr) {
        kind = kStyleDefaultsNone;
        level = NoStyleDefaultsLevel;
        return nullptr;
    }
    return sheet->FindNextDefaultsGroupProperty(kind, level);
}

CktDataModelGroupProperty* CktModelDefaultLookupServices::GetRelationshipDefaultsGroupProperty(CktDataModelGroupProperty* style)
{
    CktStyleGroupProperty* sheet = CktModelDefaultLookupNames::AsStyle(style);
    return sheet != nullptr ? sheet->GetRelationshipDefaultsGroupProperty() : nullptr;
}

CktDataModelGroupProperty* CktModelDefaultLookupServices::GetBoundaryDefaultsGroupProperty(CktDataModelGroupProperty* style)
{
    CktStyleGroupProperty* sheet = CktModelDefaultLookupNames::AsStyle(style);
    return sheet != nullptr ? sheet->GetBoundaryDefaultsGroupProperty() : nullptr;
}

CktDataModelGroupProperty* CktModelDefaultLookupServices::GetImageDefaultsGroupProperty(CktDataModelGroupProperty* style)
{
    CktStyleGroupProperty* sheet = CktModelDefaultLookupNames::AsStyle(style);
    return sheet != nullptr ? sheet->GetImageDefaultsGroupProperty() : nullptr;
}

bool CktModelDefaultLookupServices::IsMandatory(CktDataModelGroupProperty* defaultsGroup)
{
    // A missing group, or one that is not a defaults group, counts as mandatory; only a real
    // defaults group is asked for its own answer.
    if (defaultsGroup == nullptr || !defaultsGroup->IsKindOf(&CktDefaultsGroupProperty::classCktDefaultsGroupProperty))
        return true;
    return static_cast<CktDefaultsGroupProperty*>(defaultsGroup)->IsMandatory();
}
