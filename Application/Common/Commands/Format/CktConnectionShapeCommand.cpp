/*
 * Reads and changes the arrow shape at the two ends of the connections in a range. Each end has
 * its own index path, and the getters and setters work on the property that the range hands out
 * for that path. A setter marks its end as edited, and Execute applies just the marked ends. When
 * no setter has run, Execute first takes both shapes from the document's command state and passes
 * them through the same setters.
 */
#include "CktConnectionShapeCommand.h"

#include "CktCommandStateManager.h"
#include "CktConnectionShapeCommandState.h"
#include "CktDocument.h"

#include <CoreFoundation/CFString.h>

CktConnectionShapeCommand::CktConnectionShapeCommand(CktDocument* document)
    : CktRangePropertyCommand(document, ApplicationName(ConnectionStyleElementName))
{
    Initialize();
}

CktConnectionShapeCommand::CktConnectionShapeCommand(CktDocument* document, CktDataModelRange* range)
    : CktRangePropertyCommand(document, range, ApplicationName(ConnectionStyleElementName))
{
    Initialize();
}

CktConnectionShapeCommand::CktConnectionShapeCommand(CktDocument* document, CktDataModelObject* object)
    : CktRangePropertyCommand(document, object, ApplicationName(ConnectionStyleElementName))
{
    Initialize();
}

CktConnectionShapeCommand::~CktConnectionShapeCommand() = default;

// Must run once per object: a second call would append to the paths again.
void CktConnectionShapeCommand::Initialize()
{
    // The arrowhead's own index, then the index of its end's connection group.
    m_startPath.Add(0);
    m_startPath.Add(0);
    // The paths become (0, 0) for the start and (0, 1) for the end, so only the second index tells
    // the ends apart.
    m_endPath.Add(0);
    m_endPath.Add(1);
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CONNECTIONSHAPE"));
}

// Any value but 0 selects the end path here, but EditEnd also uses the number as an array index,
// so callers must pass 0 or 1.
CktConnectionStyleProperty* CktConnectionShapeCommand::GetEnd(uint32_t end)
{
    if (m_pRange == nullptr)
        return nullptr;
    return static_cast<CktConnectionStyleProperty*>(m_pRange->GetRangeDataModelValueProperty(
        m_propertyName, end == 0 ? m_startPath : m_endPath, CktConnectionStyleProperty::GetThisSchemaTypeMap()));
}

CktConnectionStyleProperty* CktConnectionShapeCommand::EditEnd(uint32_t end)
{
    // The flags change before the property is looked up, so an edit counts even when the range has
    // no such end, and Execute then no longer turns to the remembered shapes.
    m_useRememberedValue = false;
    m_edited = true;
    m_endEdited[end] = true;
    return GetEnd(end);
}

bool CktConnectionShapeCommand::CanExecute()
{
    return GetEnd(0) != nullptr && GetEnd(1) != nullptr;
}

void CktConnectionShapeCommand::Execute()
{
    if (m_pRange == nullptr)
        return;
    if (m_useRememberedValue && CanExecute() && m_pDocument != nullptr) {
        auto* state = static_cast<CktConnectionShapeCommandState*>(
            m_pDocument->GetCommandStateManager()->GetCommandState(CktConnectionShapeCommandState::GetThisClass()));
        if (state != nullptr) {
            // These setters clear m_useRememberedValue and mark both ends, so both are applied
            // below, and a second Execute keeps these shapes without asking the state again.
            SetStartShape(state->GetStartShape());
            SetEndShape(state->GetEndShape());
        }
    }
    // Still false when no setter ran and no remembered shapes could be taken; the range then stays
    // as it is.
    if (!m_edited)
        return;
    if (m_endEdited[0])
        m_pRange->ApplyDataModelValueProperty(m_propertyName, m_startPath, CktConnectionStyleProperty::GetThisSchemaTypeMap());
    if (m_endEdited[1])
        m_pRange->ApplyDataModelValueProperty(m_propertyName, m_endPath, CktConnectionStyleProperty::GetThisSchemaTypeMap());
}

EktConnectionShape CktConnectionShapeCommand::GetStartShape()
{
    CktConnectionStyleProperty* start = GetEnd(0);
    return start != nullptr ? start->m_connectionShape.Get() : kConnectionShapeNoArrow;
}

EktConnectionShape CktConnectionShapeCommand::GetEndShape()
{
    CktConnectionStyleProperty* end = GetEnd(1);
    return end != nullptr ? end->m_connectionShape.Get() : kConnectionShapeNoArrow;
}

void CktConnectionShapeCommand::SetStartShape(EktConnectionShape shape)
{
    if (CktConnectionStyleProperty* start = EditEnd(0))
        start->m_connectionShape.SetValue(shape);
}

void CktConnectionShapeCommand::SetEndShape(EktConnectionShape shape)
{
    if (CktConnectionStyleProperty* end = EditEnd(1))
        end->m_connectionShape.SetValue(shape);
}

void CktConnectionShapeCommand::SetStartShapeDefault()
{
    if (CktConnectionStyleProperty* start = EditEnd(0))
        start->m_connectionShape.SetDefault();
}

void CktConnectionShapeCommand::SetEndShapeDefault()
{
    if (CktConnectionStyleProperty* end = EditEnd(1))
        end->m_connectionShape.SetDefault();
}

bool CktConnectionShapeCommand::IsStartShapeDefault()
{
    CktConnectionStyleProperty* start = GetEnd(0);
    // A missing end counts as default, in line with GetStartShape, which reports no arrow for it.
    return start == nullptr || start->m_connectionShape.IsDefault();
}

bool CktConnectionShapeCommand::IsEndShapeDefault()
{
    CktConnectionStyleProperty* end = GetEnd(1);
    return end == nullptr || end->m_connectionShape.IsDefault();
}
