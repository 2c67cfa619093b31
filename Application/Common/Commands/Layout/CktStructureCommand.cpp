/*
 * Loads the map's structure settings into members, lets callers change them, and writes back the
 * attributes that differ. The structure property is reached through document, map and style group;
 * if a link is null, there is nothing to edit and CanExecute answers false. The main topic line
 * width lives in two attributes, and m_horizontalLineWidth selects the one that is read and
 * written. A changed growth direction also runs a command that applies it.
 */
#include "CktStructureCommand.h"

#include "CktApplyStructureGrowthCommand.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktStoredValue.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsCombinedGrowthCommand.h"
#include "CktUpdateStyleEditorFloatingTopicPositionCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktStructureCommand, CktCommand)

namespace CktStructureCommandSupport {

// Writes the value when the attribute reads another; answers whether it wrote.
template <class TValue, class TField>
bool WriteIfDifferent(TValue& value, const TField& field)
{
    if (CktStoredValue(value) == field)
        return false;
    value.SetValue(field);
    return true;
}

}  // namespace CktStructureCommandSupport

CktStructureCommand::CktStructureCommand(CktDocument* document) : CktCommand(document), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_STRUCTURE"));
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    m_pStructure = style != nullptr ? style->GetStructureProperty() : nullptr;
    // Without an active view the growth command is not built and m_horizontalLineWidth keeps its
    // default, true.
    if (document != nullptr && document->GetActiveView() != nullptr) {
        CktSubTopicsCombinedGrowthCommand growth(document);
        m_horizontalLineWidth = growth.IsSubTopicsAttributesHorizontal();
    }
    if (m_pStructure == nullptr)
        return;
    m_organicLines = CktStoredValue(m_pStructure->m_useOrganicLines);
    m_textAntialiasing = CktStoredValue(m_pStructure->m_useTextAntialiasing);
    m_curveAntialiasing = CktStoredValue(m_pStructure->m_useCurveAntialiasing);
    m_minimumMainTopicsHeight = CktStoredValue(m_pStructure->m_minimumMainTopicsHeight);
    m_growthDirection = CktStoredValue(m_pStructure->m_structureGrowthDirection);
    // Has to come after m_horizontalLineWidth is settled, since the getter picks its attribute by
    // that flag.
    m_mainTopicLineWidth = GetMainTopicLineWidth();
    m_siblingSpacing = CktStoredValue(m_pStructure->m_siblingSpacing);
    m_parentChildSpacing = CktStoredValue(m_pStructure->m_parentChildSpacing);
}

CktStructureCommand::~CktStructureCommand() = default;

// Reads the stored attribute, not m_mainTopicLineWidth, so a width passed to SetMainTopicLineWidth
// shows up here only once Execute has written it.
float CktStructureCommand::GetMainTopicLineWidth() const
{
    if (m_pStructure == nullptr)
        return 0.0f;
    return m_horizontalLineWidth ? CktStoredValue(m_pStructure->m_mainTopicLineWidth) : CktStoredValue(m_pStructure->m_verticalMainTopicLineWidth);
}

// The growth command serves only to work out the flag and is not executed; with a topic selected,
// value 7 gives false. m_mainTopicLineWidth keeps its value, and Execute writes it to whichever
// variant is then chosen.
void CktStructureCommand::SetGrowthContext(uint32_t combinedGrowth)
{
    CktSubTopicsCombinedGrowthCommand growth(m_pDocument);
    growth.SetCombinedGrowth(combinedGrowth);
    m_horizontalLineWidth = growth.IsSubTopicsAttributesHorizontal();
}

bool CktStructureCommand::CanExecute()
{
    return m_pDocument != nullptr && m_pStructure != nullptr && !m_pDocument->IsMapPartDocument()
           && !m_pDocument->IsMarkersSetDocument();
}

void CktStructureCommand::Execute()
{
    if (m_pStructure == nullptr)
        return;
    using CktStructureCommandSupport::WriteIfDifferent;
    WriteIfDifferent(m_pStructure->m_useOrganicLines, m_organicLines);
    WriteIfDifferent(m_pStructure->m_useTextAntialiasing, m_textAntialiasing);
    WriteIfDifferent(m_pStructure->m_useCurveAntialiasing, m_curveAntialiasing);
    if (m_horizontalLineWidth)
        WriteIfDifferent(m_pStructure->m_mainTopicLineWidth, m_mainTopicLineWidth);
    else
        WriteIfDifferent(m_pStructure->m_verticalMainTopicLineWidth, m_mainTopicLineWidth);
    WriteIfDifferent(m_pStructure->m_minimumMainTopicsHeight, m_minimumMainTopicsHeight);
    WriteIfDifferent(m_pStructure->m_siblingSpacing, m_siblingSpacing);
    WriteIfDifferent(m_pStructure->m_parentChildSpacing, m_parentChildSpacing);
    // A direction of 0 is never written: the && stops before the call and grew stays false.
    const bool grew = m_growthDirection != 0
                      && WriteIfDifferent(m_pStructure->m_structureGrowthDirection,
                                          static_cast<EktStructureGrowthDirection>(m_growthDirection));
    // Storing an unchanged direction triggers nothing further, and m_applyGrowth lets a caller
    // store a new one without applying it.
    if (!grew || !m_applyGrowth)
        return;
    CktApplyStructureGrowthCommand apply(m_pDocument);
    CktCommand::ProcessInDocument(&apply);
    auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
    // The cast gives null both for no active view and for another kind of view, so the position
    // update runs in preview views alone.
    if (controller != nullptr && controller->IsPreviewView()) {
        CktUpdateStyleEditorFloatingTopicPositionCommand update(m_pDocument);
        CktCommand::ProcessInDocument(&update);
    }
}
