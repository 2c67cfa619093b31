/*
 * Works out the rows, widths and heights of a topic's attribute box by merging what the topic
 * stores with the definition its business type supplies. A topic leads to its type, definition and
 * stored box; WalkGroups then pairs the two group by group through VisitGroup, and the row counts
 * and heights are sums over that walk. For most settings a value stored in the topic beats the
 * definition's default, but names go the other way. UpdateCache keeps the results in the
 * document's topic cache until a new layout is asked for, and GetVisibleSize reads them from
 * there.
 */
#include "CktMapViewAttributeBoxBusinessDataManager.h"

#include "AppKit/TlAttributedString.h"
#include "AppKit/TlFont.h"
#include "AppKit/TlTextEngine.h"
#include "CktAttribute.h"
#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktAttributeBoxDataContainerDefinition.h"
#include "CktAttributeGroup.h"
#include "CktAttributeGroupDefinition.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktBusinessType.h"
#include "CktBusinessTypeRegistry.h"
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktTopic.h"
#include "CktTopicAttributeBoxCache.h"
#include "CktTopicBusinessDataCache.h"
#include "CktTopicCache.h"

#include <algorithm>
#include <deque>

IMPLEMENT_RUNTIME_CLASS(CktMapViewAttributeBoxBusinessDataManager, CObject)

namespace {

// A point is 1/72 inch and an inch 25.4 mm, so 10 points come to about 3.53 mm.
constexpr float kAttributeBoxPointsToMillimeters = 25.4f / 72.0f;

// Null when the topic, its business data group or the property is absent; the callers take that as
// no stored size and fall back to defaults.
const CktBusinessDataProperty* AttributeBoxBusinessData(CktTopic* topic)
{
    CktBusinessDataGroupProperty* group = topic != nullptr ? topic->FindBusinessDataGroupProperty() : nullptr;
    return group != nullptr ? group->FindBusinessDataProperty() : nullptr;
}

}  // namespace

CktMapViewAttributeBoxBusinessDataManager::CktMapViewAttributeBoxBusinessDataManager(CktMapViewController* owner) : m_pOwner(owner) {}

CktMapViewAttributeBoxBusinessDataManager::~CktMapViewAttributeBoxBusinessDataManager() = default;

// ---- Types and definitions

CktBusinessType* CktMapViewAttributeBoxBusinessDataManager::GetTopicType(CktTopic* topic)
{
    return GetTopicBusinessType(topic);
}

bool CktMapViewAttributeBoxBusinessDataManager::IsBuiltInAttributeBoxType(const CktBusinessType* type)
{
    return type != nullptr && type->GetUri() == CString(CktBusinessTypeRegistry::kAttributeBoxTypeUri);
}

bool CktMapViewAttributeBoxBusinessDataManager::IsTopicBuiltInAttributeBox(CktTopic* topic)
{
    return IsBuiltInAttributeBoxType(GetTopicType(topic));
}

CktAttributeBoxDataContainerDefinition* CktMapViewAttributeBoxBusinessDataManager::GetTopicAttributeBoxDefinition(CktTopic* topic)
{
    CktBusinessType* type = GetTopicType(topic);
    return type != nullptr ? type->GetAttributeBoxDataContainerDefinition() : nullptr;
}

// Null for the built-in type even if that type has a definition, which makes the walk list the
// groups and attributes stored in the topic itself. The width functions use
// GetTopicAttributeBoxDefinition instead, so built-in boxes still get their type's default widths.
CktAttributeBoxDataContainerDefinition* CktMapViewAttributeBoxBusinessDataManager::GetLayoutDefinition(CktTopic* topic)
{
    CktBusinessType* type = GetTopicType(topic);
    if (type == nullptr || IsBuiltInAttributeBoxType(type))
        return nullptr;
    return type->GetAttributeBoxDataContainerDefinition();
}

CktAttributeBoxBusinessDataProperty* CktMapViewAttributeBoxBusinessDataManager::FindTopicAttributeBox(CktTopic* topic)
{
    CktBusinessDataGroupProperty* group = topic != nullptr ? topic->FindBusinessDataGroupProperty() : nullptr;
    return group != nullptr ? group->FindAttributeBoxBusinessDataProperty() : nullptr;
}

const CktAttributeGroupDefinition* CktMapViewAttributeBoxBusinessDataManager::GetGroupDefinition(
    const CktAttributeBoxDataContainerDefinition* definition, const CString& uri)
{
    const CktAttributeGroupDefinition* root = definition != nullptr ? definition->GetRootGroupDefinition() : nullptr;
    // An empty URI stands for the root group, whose own URI is not compared in the search below.
    if (root == nullptr || uri.IsEmpty())
        return root;
    // Tests all direct subgroups before going into any of them, then finishes one branch before
    // starting the next. With A and B under the root, a match deep inside A is found before one
    // directly under B. Held in a std::function because the lambda has to call itself.
    const std::function<const CktAttributeGroupDefinition*(const CktAttributeGroupDefinition&)> search =
        [&](const CktAttributeGroupDefinition& group) -> const CktAttributeGroupDefinition* {
        for (const auto& sub : group.m_groups)
            if (sub->m_uri == uri)
                return sub.get();
        for (const auto& sub : group.m_groups)
            if (const CktAttributeGroupDefinition* found = search(*sub))
                return found;
        return nullptr;
    };
    return search(*root);
}

// ---- Widths, form and names

float CktMapViewAttributeBoxBusinessDataManager::GetNameColumnWidth(CktTopic* topic)
{
    // A width stored in the topic wins, then the type's default, then the constant for topics
    // without a definition. GetBoxWidth follows the same order.
    const CktAttributeBoxBusinessDataProperty* box = FindTopicAttributeBox(topic);
    if (box != nullptr && !box->m_customPropertyNameWidth.IsNull())
        return box->m_customPropertyNameWidth.GetValue();
    const CktAttributeBoxDataContainerDefinition* definition = GetTopicAttributeBoxDefinition(topic);
    return definition != nullptr ? definition->GetDefaultNameColumnWidth() : CktAttributeBoxDataContainerDefinition::kDefaultNameColumnWidth;
}

float CktMapViewAttributeBoxBusinessDataManager::GetBoxWidth(CktTopic* topic)
{
    const CktBusinessDataProperty* data = AttributeBoxBusinessData(topic);
    if (data != nullptr && !data->m_width.IsNull())
        return data->m_width.GetValue();
    const CktAttributeBoxDataContainerDefinition* definition = GetTopicAttributeBoxDefinition(topic);
    return definition != nullptr ? definition->GetDefaultBoxWidth() : CktAttributeBoxDataContainerDefinition::kDefaultBoxWidth;
}

// A stored value decides even when it is false; the definition is asked only when the stored one
// is null. Without either the box is in long form.
bool CktMapViewAttributeBoxBusinessDataManager::IsShortForm(const CktAttributeBoxBusinessDataProperty* box,
                                                            const CktAttributeBoxDataContainerDefinition* definition)
{
    if (box != nullptr && !box->m_shortForm.IsNull())
        return box->m_shortForm.GetValue();
    return definition != nullptr && definition->IsShortFormByDefault();
}

bool CktMapViewAttributeBoxBusinessDataManager::IsBasic(const CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    if (attribute != nullptr && !attribute->m_basic.IsNull())
        return attribute->m_basic.GetValue();
    return definition != nullptr && definition->m_basic;
}

// The definition's name comes first here, unlike the flags and widths, so a name stored in the
// topic shows only for an attribute without a definition. GetGroupName does the same for groups.
CString CktMapViewAttributeBoxBusinessDataManager::GetAttributeName(const CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    if (definition != nullptr)
        return definition->m_name;
    if (attribute != nullptr && !attribute->m_customPropertyName.IsNull())
        return attribute->m_customPropertyName.GetValue();
    return CString();
}

CString CktMapViewAttributeBoxBusinessDataManager::GetGroupName(const CktAttributeGroup* group, const CktAttributeGroupDefinition* definition)
{
    if (definition != nullptr)
        return definition->m_name;
    if (group != nullptr && !group->m_customPropertyGroupName.IsNull())
        return group->m_customPropertyGroupName.GetValue();
    return CString();
}

// ---- The walk

CktMapViewAttributeBoxBusinessDataManager::GroupVisit CktMapViewAttributeBoxBusinessDataManager::VisitGroup(
    const CktAttributeGroupDefinition* definition, CktAttributeGroup* group, CktAttributeGroup* root)
{
    // With a definition the result follows the definition's order and contents: entries the topic
    // does not store are paired with null, and stored ones the definition lacks are left out.
    // Without one, the stored group is listed as it is, with null definitions.
    GroupVisit visit;
    visit.definition = definition;
    visit.group = group;
    if (definition != nullptr) {
        visit.uri = definition->m_uri;
        // Looked up from the root of the stored data and not from the paired group, so the lookup
        // does not depend on that group being present in the topic.
        for (const CktAttributeDefinition& attribute : definition->m_attributes)
            visit.attributes.emplace_back(&attribute, root != nullptr ? root->FindAttributeByUri(attribute.m_uri, true) : nullptr);
        // A subgroup the topic lacks still gets an entry, so its defined attributes are visited
        // and take up rows.
        for (const auto& sub : definition->m_groups)
            visit.groups.emplace_back(sub.get(), group != nullptr ? group->FindSubAttributeGroupByUri(sub->m_uri, false) : nullptr);
        return visit;
    }
    if (group == nullptr)
        return visit;
    // A stored group without a URI leaves the visit's URI empty, and the height functions then
    // give it no header row.
    if (!group->m_customPropertyGroupUri.IsNull())
        visit.uri = group->m_customPropertyGroupUri.GetValue();
    for (POSITION at = group->GetAttributesHeadPosition(); at != nullptr;)
        visit.attributes.emplace_back(nullptr, group->GetAttributeNext(at));
    for (POSITION at = group->GetAttributeGroupsHeadPosition(); at != nullptr;)
        visit.groups.emplace_back(nullptr, group->GetAttributeGroupNext(at));
    return visit;
}

// Visits level by level, and the visitor ends the whole walk, not just one branch, by returning
// false. A root with A and B, where A holds A1, is visited as root, A, B, A1. Nothing is visited
// when there is neither a definition nor stored data.
void CktMapViewAttributeBoxBusinessDataManager::WalkGroups(const CktAttributeBoxBusinessDataProperty* box,
                                                           const CktAttributeBoxDataContainerDefinition* definition,
                                                           const std::function<bool(const GroupVisit&)>& visitor)
{
    CktAttributeGroup* root = box != nullptr ? box->FindAttributeGroup() : nullptr;
    const CktAttributeGroupDefinition* rootDefinition = definition != nullptr ? definition->GetRootGroupDefinition() : nullptr;
    if (rootDefinition == nullptr && root == nullptr)
        return;
    std::deque<std::pair<const CktAttributeGroupDefinition*, CktAttributeGroup*>> queue{{rootDefinition, root}};
    while (!queue.empty()) {
        // Must be a copy: pop_front destroys the queue's first element, and a reference to it
        // would dangle.
        const auto [groupDefinition, group] = queue.front();
        queue.pop_front();
        const GroupVisit visit = VisitGroup(groupDefinition, group, root);
        if (!visitor(visit))
            return;
        for (const auto& sub : visit.groups)
            queue.push_back(sub);
    }
}

// ---- Rows and heights

uint32_t CktMapViewAttributeBoxBusinessDataManager::CountRows(const CktAttributeBoxBusinessDataProperty* box,
                                                              const CktAttributeBoxDataContainerDefinition* definition)
{
    // In long form each group adds its attributes plus one row for each direct subgroup's header;
    // the root has no header. A root with 2 attributes and one subgroup of 3 gives (2 + 1) + 3 =
    // 6. In short form there are no headers and only basic attributes count.
    const bool shortForm = IsShortForm(box, definition);
    uint32_t rows = 0;
    WalkGroups(box, definition, [&](const GroupVisit& visit) {
        if (shortForm) {
            for (const auto& [attributeDefinition, attribute] : visit.attributes)
                rows += IsBasic(attribute, attributeDefinition) ? 1 : 0;
        } else {
            rows += uint32_t(visit.attributes.size() + visit.groups.size());
        }
        return true;
    });
    return rows;
}

// Passes the layout definition, so that rows are counted over the same groups that the height
// functions walk.
uint32_t CktMapViewAttributeBoxBusinessDataManager::CountTopicRows(CktTopic* topic)
{
    return CountRows(FindTopicAttributeBox(topic), GetLayoutDefinition(topic));
}

namespace {

// Attribute rows of one group under the given form. Headers are not included; the callers add
// them.
uint32_t AttributeBoxCountingAttributes(const CktMapViewAttributeBoxBusinessDataManager::GroupVisit& visit, bool shortForm)
{
    if (!shortForm)
        return uint32_t(visit.attributes.size());
    uint32_t count = 0;
    for (const auto& [definition, attribute] : visit.attributes)
        count += CktMapViewAttributeBoxBusinessDataManager::IsBasic(attribute, definition) ? 1 : 0;
    return count;
}

}  // namespace

// A height stored in the topic is returned as it is, with no row limit. Otherwise rows are added
// up in walk order until kVisibleRowLimit is reached.
float CktMapViewAttributeBoxBusinessDataManager::GetVisibleHeight(CktTopic* topic)
{
    const CktBusinessDataProperty* data = AttributeBoxBusinessData(topic);
    if (data != nullptr && !data->m_height.IsNull())
        return data->m_height.GetValue();
    const CktAttributeBoxBusinessDataProperty* box = FindTopicAttributeBox(topic);
    const CktAttributeBoxDataContainerDefinition* definition = GetLayoutDefinition(topic);
    const bool shortForm = IsShortForm(box, definition);
    float height = 0.0f;
    uint32_t rows = 0;
    WalkGroups(box, definition, [&](const GroupVisit& visit) {
        const uint32_t n = AttributeBoxCountingAttributes(visit, shortForm);
        // Only long form has headers, and only groups with a URI get one. A header that would pass
        // the limit ends the walk before its height is added.
        if (!shortForm && !visit.uri.IsEmpty()) {
            rows += 1;
            if (rows > kVisibleRowLimit)
                return false;
            height += GetHeaderRowHeight();
        }
        // The group that crosses the limit adds just the rows that still fit. With a limit of 10,
        // 8 rows so far and 5 more to come, 2 row heights are added.
        if (rows + n > kVisibleRowLimit) {
            height += float(kVisibleRowLimit - std::min(rows, kVisibleRowLimit)) * GetAttributeRowHeight();
            // Still counted although the walk ends here: if the very first group crosses the
            // limit, rows would otherwise stay 0 and the box would get the height of an empty one.
            rows += n;
            return false;
        }
        height += float(n) * GetAttributeRowHeight();
        rows += n;
        return true;
    });
    return rows > 0 ? height : kEmptyBoxHeight;
}

// Same sum as GetVisibleHeight but without the row limit and without regard to a stored height. A
// box without rows gives 0 here, not kEmptyBoxHeight.
float CktMapViewAttributeBoxBusinessDataManager::GetFullHeight(const CktAttributeBoxDataContainerDefinition* definition,
                                                               const CktAttributeBoxBusinessDataProperty* box)
{
    const bool shortForm = IsShortForm(box, definition);
    float height = 0.0f;
    WalkGroups(box, definition, [&](const GroupVisit& visit) {
        if (!shortForm && !visit.uri.IsEmpty())
            height += GetHeaderRowHeight();
        height += float(AttributeBoxCountingAttributes(visit, shortForm)) * GetAttributeRowHeight();
        return true;
    });
    return height;
}

float CktMapViewAttributeBoxBusinessDataManager::GetTopicFullHeight(CktTopic* topic)
{
    return GetFullHeight(GetLayoutDefinition(topic), FindTopicAttributeBox(topic));
}

// Only the height is the full one; the width is still the stored or default box width.
void CktMapViewAttributeBoxBusinessDataManager::GetFullSize(CktTopic* topic, CktFloatSize& size)
{
    size = CktFloatSize{GetBoxWidth(topic), GetTopicFullHeight(topic)};
}

// Measures again only while the cache is marked as needing layout, so a change to the box's data,
// form or size shows up only after that mark is set. Null without an owner, document or topic.
CktTopicAttributeBoxCache* CktMapViewAttributeBoxBusinessDataManager::UpdateCache(CktTopic* topic)
{
    CktDocument* document = m_pOwner != nullptr ? m_pOwner->GetDocument() : nullptr;
    if (document == nullptr || topic == nullptr)
        return nullptr;
    CktTopicAttributeBoxCache* cache = document->GetTopicCache(topic)->GetBusinessDataCache()->GetAttributeBoxCache();
    if (cache->IsLayoutNeeded()) {
        cache->SetWidth(GetBoxWidth(topic));
        cache->SetHeight(GetVisibleHeight(topic));
        // The count of all rows, including those beyond the visible limit, so it can exceed what
        // the cached height has room for.
        cache->SetRendererValue(CountTopicRows(topic));
        cache->SetLayoutNeeded(false);
    }
    return cache;
}

void CktMapViewAttributeBoxBusinessDataManager::GetVisibleSize(CktTopic* topic, CktFloatSize& size)
{
    // Without a cache the same two functions are called directly, so the size follows the same
    // rules and is merely not kept.
    if (CktTopicAttributeBoxCache* cache = UpdateCache(topic))
        size = CktFloatSize{cache->GetWidth(), cache->GetHeight()};
    else
        size = CktFloatSize{GetBoxWidth(topic), GetVisibleHeight(topic)};
}

// Headers are as high as attribute rows, which lets the row limit count both alike.
float CktMapViewAttributeBoxBusinessDataManager::GetHeaderRowHeight()
{
    return GetAttributeRowHeight();
}

float CktMapViewAttributeBoxBusinessDataManager::GetAttributeRowHeight()
{
    // Measured again only when the text engine changes (tests set their own).
    static const TlTextEngine* measuredWith = nullptr;
    static float height = 0.0f;
    TlTextEngine& engine = TlTextEngine::GetDefault();
    // The engine is recognised by its address. Height and engine are static, so all managers share
    // a single measurement.
    if (measuredWith != &engine) {
        TlTextAttributes attributes;
        attributes.font = TlFont::SystemFont(10.0f);
        // The letters reach from capital height to descender, and the huge bounds keep the text on
        // one line, so the used height is that of a full line.
        const auto layout = engine.CreateLayout(TlAttributedString(u"Xg", attributes), 1.0e6, 1.0e6);
        const float line = float(layout->GetUsedRect().height);
        // Adds 2 points twice as padding, then converts to millimetres: a line of 12 points gives
        // 16 points, about 5.64 mm.
        height = (line + 2.0f + 2.0f) * kAttributeBoxPointsToMillimeters;
        measuredWith = &engine;
    }
    return height;
}

// The same 2 points that GetAttributeRowHeight adds twice, about 0.71 mm; change both together to
// keep the cell padding even.
float CktMapViewAttributeBoxBusinessDataManager::GetCellMargin()
{
    return 2.0f * kAttributeBoxPointsToMillimeters;
}
