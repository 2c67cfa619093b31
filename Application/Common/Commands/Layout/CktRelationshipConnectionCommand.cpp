/*
 * Copies a relationship's two end objects, two control points and automatic routing flag into the
 * command, lets callers change the copies, and writes them back in Execute. Execute compares each
 * copy with what the relationship holds at that moment, not with the values found at construction.
 * The relationship is held by plain pointer, so it has to outlive the command.
 */
#include "CktRelationshipConnectionCommand.h"

#include "CktConnectionGroupProperty.h"
#include "CktConnectionProperty.h"
#include "CktRelationship.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRelationshipConnectionCommand, CktCommand)

CktRelationshipConnectionCommand::CktRelationshipConnectionCommand(CktDocument* document, CktRelationship* relationship)
    : CktCommand(document), CktObjectModelCommand(this), m_pRelationship(relationship)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_RELATIONSHIP"));
    // Without a relationship both ends stay null, the coordinates stay zero and Execute returns at
    // once.
    if (relationship == nullptr)
        return;
    CktConnectionProperty* first = relationship->GetFirstConnectionGroupProperty()->GetConnectionProperty();
    CktConnectionProperty* second = relationship->GetSecondConnectionGroupProperty()->GetConnectionProperty();
    m_pFirstObject = first->GetConnectionObject();
    m_pSecondObject = second->GetConnectionObject();
    first->GetControlPoint(m_firstX, m_firstY);
    second->GetControlPoint(m_secondX, m_secondY);
    // The setters leave this snapshot alone, so the starting points remain readable after the
    // working copies have changed.
    m_initial[0] = m_firstX;
    m_initial[1] = m_firstY;
    m_initial[2] = m_secondX;
    m_initial[3] = m_secondY;
    m_autoRoute = relationship->GetAutoRoute();
}

CktRelationshipConnectionCommand::~CktRelationshipConnectionCommand() = default;

void CktRelationshipConnectionCommand::Execute()
{
    if (m_pRelationship == nullptr)
        return;
    CktConnectionProperty* first = m_pRelationship->GetFirstConnectionGroupProperty()->GetConnectionProperty();
    CktConnectionProperty* second = m_pRelationship->GetSecondConnectionGroupProperty()->GetConnectionProperty();
    if (first->GetConnectionObject() != m_pFirstObject)
        first->SetConnectionObject(m_pFirstObject);
    if (second->GetConnectionObject() != m_pSecondObject)
        second->SetConnectionObject(m_pSecondObject);
    float x = 0.0f;
    float y = 0.0f;
    // Read after the ends are attached, so the comparison sees the control point as the
    // re-attachment left it.
    first->GetControlPoint(x, y);
    if (x != m_firstX || y != m_firstY)
        first->SetControlPoint(m_firstX, m_firstY);
    second->GetControlPoint(x, y);
    if (x != m_secondX || y != m_secondY)
        second->SetControlPoint(m_secondX, m_secondY);
    if (m_pRelationship->GetAutoRoute() != m_autoRoute)
        m_pRelationship->SetAutoRoute(m_autoRoute);
}
