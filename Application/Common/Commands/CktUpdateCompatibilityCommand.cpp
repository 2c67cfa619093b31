#include "CktUpdateCompatibilityCommand.h"

#include "CktDocument.h"
#include "CktMap.h"
#include "CktStructureCommand.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "CktUpdateTextMarkersCompatibilityCommand.h"
#include "CktUpdateVisibilityStyleCompatibilityCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktUpdateCompatibilityCommand, CktCommand)

namespace CktUpdateCompatibilitySupport {
// Structure growth directions.
constexpr uint32_t GrowthLeft = 1;
constexpr uint32_t GrowthRight = 2;
constexpr uint32_t GrowthLeftAndRight = 3;
constexpr uint32_t GrowthAutomatic = 4;

// Combined growth 4 (right, centred) or 3 (left and right, centred) as the central topic's
// default sub-topics shape.
void SetCentralTopicDefaultGrowth(CktDocument* document, uint32_t combined)
{
    CktMap* map = document->GetMap();
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    CktTopicDefaultsGroupProperty* group = style != nullptr ? style->GetRootTopicDefaultsGroupProperty() : nullptr;
    CktSubTopicsShapeProperty* shape = group != nullptr ? group->GetDefaultSubTopicsShapeProperty() : nullptr;
    if (shape == nullptr)
        return;
    const EktSubTopicsGrowthDirection direction =
        combined == 4 ? kSubTopicsGrowthDirectionRight : kSubTopicsGrowthDirectionLeftAndRight;
    // A style default records its change when a reflector of it is committed.
    auto* reflector = static_cast<CktSubTopicsShapeProperty*>(shape->CloneReflector());
    reflector->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
    reflector->m_subTopicsGrowthDirection.SetValue(direction);
    reflector->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentCenter);
    reflector->CommitAndDeleteReflector();
}
}  // namespace CktUpdateCompatibilitySupport

CktUpdateCompatibilityCommand::CktUpdateCompatibilityCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OPEN_DOCUMENT"));
}

CktUpdateCompatibilityCommand::~CktUpdateCompatibilityCommand() = default;

void CktUpdateCompatibilityCommand::Execute()
{
    Update();
}

void CktUpdateCompatibilityCommand::Update()
{
    using namespace CktUpdateCompatibilitySupport;
    if (m_pDocument == nullptr || m_pDocument->GetMap() == nullptr)
        return;
    CktStructureCommand structure(m_pDocument);
    const uint32_t direction = structure.GetStructureGrowthDirection();
    if (direction != GrowthAutomatic && structure.CanExecute()) {
        uint32_t combined = 0;
        if (direction == GrowthRight)
            combined = 4;
        else if (direction == GrowthLeft || direction == GrowthLeftAndRight)
            combined = 3;
        structure.SetStructureGrowthDirection(GrowthAutomatic);
        structure.m_applyGrowth = false;
        CktCommand::Process(&structure);
        if (combined != 0)
            SetCentralTopicDefaultGrowth(m_pDocument, combined);
    }
    CktUpdateTextMarkersCompatibilityCommand textMarkers(m_pDocument);
    CktCommand::Process(&textMarkers);
    CktUpdateVisibilityStyleCompatibilityCommand visibilityStyle(m_pDocument);
    CktCommand::Process(&visibilityStyle);
}
