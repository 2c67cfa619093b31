// Lays a topic's attribute box out for the map view: its rows (attributes, and a header per
// named sub-group in the long form), its width, its visible height (at most 20 rows) and its
// full height. Sizes are millimetres of the map.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "CktFloatSize.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CktAttribute;
class CktAttributeBoxBusinessDataProperty;
class CktAttributeBoxDataContainerDefinition;
class CktAttributeGroup;
class CktBusinessType;
class CktMapViewController;
class CktTopic;
class CktTopicAttributeBoxCache;
struct CktAttributeDefinition;
struct CktAttributeGroupDefinition;

class CktMapViewAttributeBoxBusinessDataManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewAttributeBoxBusinessDataManager)
public:
    static constexpr uint32_t kVisibleRowLimit = 20;
    static constexpr float kEmptyBoxHeight = 20.0f;

    explicit CktMapViewAttributeBoxBusinessDataManager(CktMapViewController* owner);
    ~CktMapViewAttributeBoxBusinessDataManager() override;

    static CktBusinessType* GetTopicType(CktTopic* topic);
    static bool IsBuiltInAttributeBoxType(const CktBusinessType* type);
    static bool IsTopicBuiltInAttributeBox(CktTopic* topic);
    static CktAttributeBoxDataContainerDefinition* GetTopicAttributeBoxDefinition(CktTopic* topic);
    // The definition that lays the box out: none for the built-in type.
    static CktAttributeBoxDataContainerDefinition* GetLayoutDefinition(CktTopic* topic);
    // The topic's box and its root group when present; nothing is made.
    static CktAttributeBoxBusinessDataProperty* FindTopicAttributeBox(CktTopic* topic);

    static float GetNameColumnWidth(CktTopic* topic);
    static float GetBoxWidth(CktTopic* topic);
    static bool IsShortForm(const CktAttributeBoxBusinessDataProperty* box, const CktAttributeBoxDataContainerDefinition* definition);
    static bool IsBasic(const CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetAttributeName(const CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetGroupName(const CktAttributeGroup* group, const CktAttributeGroupDefinition* definition);

    static uint32_t CountRows(const CktAttributeBoxBusinessDataProperty* box, const CktAttributeBoxDataContainerDefinition* definition);
    static uint32_t CountTopicRows(CktTopic* topic);
    static float GetVisibleHeight(CktTopic* topic);
    static float GetFullHeight(const CktAttributeBoxDataContainerDefinition* definition, const CktAttributeBoxBusinessDataProperty* box);
    static float GetTopicFullHeight(CktTopic* topic);
    static void GetFullSize(CktTopic* topic, CktFloatSize& size);

    // Recomputes the topic's cached width, visible height and row count when it is dirty.
    CktTopicAttributeBoxCache* UpdateCache(CktTopic* topic);
    void GetVisibleSize(CktTopic* topic, CktFloatSize& size);

    // The height of a group-header row and of an attribute row (the user font's line and two
    // points above and below), and the cell margin of two points.
    static float GetHeaderRowHeight();
    static float GetAttributeRowHeight();
    static float GetCellMargin();

    // The root group definition for an empty URI, else the first sub-group definition with the
    // URI, depth first.
    static const CktAttributeGroupDefinition* GetGroupDefinition(const CktAttributeBoxDataContainerDefinition* definition,
                                                                const CString& uri);

    // One visited group: its header URI, the attributes with their definitions, the sub-groups
    // with theirs. Groups come breadth first from the root.
    struct GroupVisit {
        const CktAttributeGroupDefinition* definition = nullptr;
        CktAttributeGroup* group = nullptr;
        CString uri;
        std::vector<std::pair<const CktAttributeDefinition*, CktAttribute*>> attributes;
        std::vector<std::pair<const CktAttributeGroupDefinition*, CktAttributeGroup*>> groups;
    };
    static GroupVisit VisitGroup(const CktAttributeGroupDefinition* definition, CktAttributeGroup* group, CktAttributeGroup* root);
    // Visits the groups breadth first; the visitor returns false to stop.
    static void WalkGroups(const CktAttributeBoxBusinessDataProperty* box, const CktAttributeBoxDataContainerDefinition* definition,
                           const std::function<bool(const GroupVisit&)>& visitor);

private:
    CktMapViewController* m_pOwner;
};
