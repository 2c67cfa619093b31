/*
 * Finds how deep the sub-topic groups of a style go and trims them to a chosen level. The
 * constructor starts from the current depth, so executing without a SetLevel call in between
 * changes nothing. Otherwise Execute deletes the deeper groups one by one inside a single undo
 * scope.
 */
#include "CktStyleLevelCommand.h"

#include "CktDeleteStyleCommand.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktStyleGroupProperty.h"
#include "CktStyleSheetUndo.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktStyleLevelCommand, CktCommand)

namespace CktStyleLevelNames {

CktStyleGroupProperty* StyleOf(CktDocument* document)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    return map != nullptr ? map->GetStyleGroupProperty() : nullptr;
}

}  // namespace CktStyleLevelNames

CktStyleLevelCommand::CktStyleLevelCommand(CktDocument* document, uint32_t styleKind)
    : CktCommand(document), m_styleKind(styleKind), m_level(GetDeepestLevel(document, styleKind))
{
    m_name = CString(u"Change maximum topic level in style");
}

CktStyleLevelCommand::~CktStyleLevelCommand() = default;

EktStyleDefaults CktStyleLevelCommand::GetSubTopicDefaults(uint32_t styleKind)
{
    switch (styleKind) {
    case 1:
        return kStyleDefaultsRootSubTopic;
    case 2:
        return kStyleDefaultsCalloutSubTopic;
    case 3:
    case 4:
        return kStyleDefaultsLabelSubTopic;
    case 5:
        return kStyleDefaultsOrgChartSubTopic;
    default:
        return kStyleDefaultsNone;
    }
}

// The scan does not stop at a gap: with groups at levels 0, 1 and 3 the result is 3.
uint32_t CktStyleLevelCommand::GetDeepestLevel(CktDocument* document, uint32_t styleKind)
{
    CktStyleGroupProperty* style = CktStyleLevelNames::StyleOf(document);
    const EktStyleDefaults kind = GetSubTopicDefaults(styleKind);
    if (style == nullptr || kind == kStyleDefaultsNone)
        return 0;
    uint32_t deepest = 0;
    for (uint32_t level = 0; level <= 4; ++level) {
        if (style->GetDefaultsGroupProperty(kind, level) != nullptr)
            deepest = level;
    }
    return deepest;
}

void CktStyleLevelCommand::Execute()
{
    if (GetDeepestLevel(m_pDocument, m_styleKind) == m_level)
        return;
    const EktStyleDefaults kind = GetSubTopicDefaults(m_styleKind);
    // The scope has to open before the first deletion and close after the last, since it compares
    // the sheet at those two moments.
    const CktStyleSheetUndo undo(m_pDocument);
    // Starting at 1 means the level 0 group is never deleted. With m_level 2, levels 3 and 4 go;
    // with m_level 4, none do.
    for (uint32_t level = 1; level <= 4; ++level) {
        if (level <= m_level)
            continue;
        CktDeleteStyleCommand remove(m_pDocument, kind, level);
        CktCommand::ProcessInDocument(&remove);
    }
}
