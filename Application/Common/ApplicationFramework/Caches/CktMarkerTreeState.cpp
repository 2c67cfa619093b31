/*
 * Answers, by object identity, which marker groups were expanded or empty when the tree was last
 * saved, and which groups open before any save. Save fills the two lists and Restore reads them
 * back through these queries.
 */
#include "CktMarkerTreeState.h"

#include "CObject.h"
#include "CRuntimeClass.h"
#include "CString.h"

#include <algorithm>

namespace CktMarkerTreeStateDetail {
constexpr size_t BlockSize = 10;
}  // namespace CktMarkerTreeStateDetail

CktMarkerTreeState::CktMarkerTreeState()
{
    m_expandedGroups.reserve(CktMarkerTreeStateDetail::BlockSize);
    m_emptyGroups.reserve(CktMarkerTreeStateDetail::BlockSize);
}

CktMarkerTreeState::~CktMarkerTreeState() = default;

void CktMarkerTreeState::Clear()
{
    // The scroll position and the saved flag stay as they are. Save calls this first, so groups
    // from an earlier save do not linger.
    m_expandedGroups.clear();
    m_emptyGroups.clear();
}

bool CktMarkerTreeState::IsExpanded(const CObject* group) const
{
    return std::find(m_expandedGroups.begin(), m_expandedGroups.end(), group) != m_expandedGroups.end();
}

bool CktMarkerTreeState::WasEmpty(const CObject* group) const
{
    return std::find(m_emptyGroups.begin(), m_emptyGroups.end(), group) != m_emptyGroups.end();
}

bool CktMarkerTreeState::IsOpenAtFirst(const CObject* group)
{
    // The group tags live with the marker commands; their records are registered by name.
    static const CRuntimeClass* const priorities = CRuntimeClass::FromName(CString("CktStaticTaskPriorityMarkerGroup"));
    static const CRuntimeClass* const percentages = CRuntimeClass::FromName(CString("CktStaticTaskPercentageMarkerGroup"));
    // Both records are looked up once, on the first call; one that was null then stays null and
    // matches no group.
    return group != nullptr && ((priorities != nullptr && group->IsKindOf(priorities)) || (percentages != nullptr && group->IsKindOf(percentages)));
}
