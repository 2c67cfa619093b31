/*
 * Runs the conversions of an older document as a chain of commands on the same document. Update
 * moves a fixed growth direction into the central topic's defaults and makes the map's own
 * direction automatic, then hands over to the text marker and visibility style commands. Once the
 * direction is automatic, a further run leaves growth alone.
 */
#include "CktUpdateCompatibilityCommand.h"

#include "CktDocument.h"
#include "CktMap.h"
#include "CktStructureCommand.h"
#include "CktSubTopicsCombinedGrowthStyleCommand.h"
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
    // Read before the direction is overwritten below, since the default growth is derived from the
    // old value.
    const uint32_t direction = structure.GetStructureGrowthDirection();
    if (direction != GrowthAutomatic) {
        // The central topic's own defaults: right, centred (4), or left and right, centred (3).
        CktSubTopicsCombinedGrowthStyleCommand growth(m_pDocument, kStyleDefaultsRootTopic, NoStyleDefaultsLevel);
        bool growthSet = false;
        if (direction == GrowthRight || direction == GrowthLeft || direction == GrowthLeftAndRight) {
            // Direction 2 becomes combined growth 4, while 1 and 3 both become 3. A direction
            // outside these three sets no default growth, but the map still turns automatic.
            growth.SetCombinedGrowth(direction == GrowthRight ? 4 : 3);
            growthSet = true;
        }
        structure.SetStructureGrowthDirection(GrowthAutomatic);
        structure.m_applyGrowth = false;
        CktCommand::Process(&structure);
        // CanExecute is asked only now, after the structure command has changed the map.
        if (growthSet && growth.CanExecute())
            CktCommand::Process(&growth);
    }
    // These two run whatever the growth direction was; whether they were done before is not tested
    // here.
    CktUpdateTextMarkersCompatibilityCommand textMarkers(m_pDocument);
    CktCommand::Process(&textMarkers);
    CktUpdateVisibilityStyleCompatibilityCommand visibilityStyle(m_pDocument);
    CktCommand::Process(&visibilityStyle);
}
