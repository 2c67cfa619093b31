/*
 * Writes business data to the command's topics, or takes it away, from the URI, variation and type
 * held in the command's own fields. The constructor fills these fields from the given topic, and
 * they are public, so they can be changed before the command runs. CanExecute checks them against
 * the registry of business types. Execute ends editing before the collection base does its work,
 * and ExecuteOnObject then handles a single topic.
 */
#include "CktBusinessDataCommand.h"

#include "CktApplication.h"
#include "CktBusinessDataContainerDefinition.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktHostDocument.h"
#include "CktMapViewController.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewTopicBusinessDataEditor.h"
#include "CktStopEditModeCommand.h"
#include "CktBusinessType.h"
#include "CktBusinessTypeRegistry.h"
#include "CktTopic.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktBusinessDataCommand, CktObjectCollectionCommand)

CktBusinessDataCommand::CktBusinessDataCommand(CktDocument* document, CktTopic* topic)
    : CktObjectCollectionCommand(document, topic, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_BUSINESS_DATA"));
    CktBusinessDataGroupProperty* group = topic != nullptr ? topic->FindBusinessDataGroupProperty() : nullptr;
    // With no topic, or a missing or empty group, the fields keep their defaults: empty strings
    // and kBusinessDataTypeNone.
    if (group == nullptr || group->IsEmpty())
        return;
    const CktBusinessDataProperty* data = group->FindBusinessDataProperty();
    if (data == nullptr)
        return;
    if (!data->m_uri.IsNull())
        m_uri = data->m_uri.GetValue();
    if (!data->m_businessDataType.IsNull())
        m_type = data->m_businessDataType.GetValue();
    if (!data->m_variationUri.IsNull())
        m_variationUri = data->m_variationUri.GetValue();
}

CktBusinessDataCommand::~CktBusinessDataCommand() = default;

bool CktBusinessDataCommand::IsBusinessTypeRegistered() const
{
    return FindRegisteredType() != nullptr;
}

CktBusinessType* CktBusinessDataCommand::FindRegisteredType() const
{
    CktBusinessTypeRegistry* registry = CktApplication::GetBusinessTypeManager();
    return registry != nullptr ? registry->FindBusinessType(m_uri) : nullptr;
}

bool CktBusinessDataCommand::CanExecute()
{
    // An unregistered URI blocks adding but not removal, so data of an unknown type can still be
    // taken off. A variation, when given, must be one that the registered type has.
    if (CktBusinessType* type = FindRegisteredType()) {
        if (!m_variationUri.IsEmpty() && type->FindVariation(m_variationUri) == nullptr)
            return false;
    } else if (!m_remove) {
        return false;
    }
    return CktObjectCollectionCommand::CanExecute();
}

bool CktBusinessDataCommand::CanExecuteOnObject(CktDataModelObject* object, bool&)
{
    return dynamic_cast<CktTopic*>(object) != nullptr;
}

void CktBusinessDataCommand::Execute()
{
    if (m_pDocument == nullptr)
        return;
    CktHostDocument* host = m_pDocument->GetHostDocument();
    // Read before the stop command and the base run, since either may change the edited state that
    // is restored below.
    const bool wasEdited = host != nullptr && host->IsEdited();
    CktStopEditModeCommand stop(m_pDocument, m_pDocument->GetActiveView());
    CktCommand::Process(&stop);
    CktObjectCollectionCommand::Execute();
    // With m_marksEdited off, a document that was unedited at the start ends unedited. One that
    // already had edits keeps its flag, so those earlier changes still count as unsaved.
    if (host != nullptr && !wasEdited && !m_marksEdited)
        host->SetModified(false);
}

void CktBusinessDataCommand::ExecuteOnObject(CktDataModelObject* object)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic == nullptr)
        return;
    if (m_remove) {
        // Editors in every map view end, not just the active view's, and before the data is
        // emptied, so none goes on working on data that has gone.
        for (uint32_t index = 0; index < m_pDocument->GetViewsArraySize(); ++index)
            if (auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetView(index)))
                if (CktMapViewTopicBusinessDataEditor* editor = controller->GetInteractionManagers()->GetTopicBusinessDataEditor())
                    editor->End();
        topic->GetBusinessDataGroupProperty()->Empty();
        return;
    }
    CktBusinessDataGroupProperty* group = topic->GetBusinessDataGroupProperty();
    CktBusinessDataProperty* data = group->GetBusinessDataProperty();
    const bool uriChanged = data->m_uri.IsNull() || data->m_uri.GetValue() != m_uri;
    if (uriChanged) {
        // Data under another URI is not carried over. The property is fetched again because the
        // pointer taken before Empty may no longer be valid.
        group->Empty();
        data = group->GetBusinessDataProperty();
        data->m_uri.SetValue(m_uri);
    }
    // An empty variation is stored as null, not as an empty string, and values are written only
    // when they differ.
    if (m_variationUri.IsEmpty()) {
        if (!data->m_variationUri.IsNull())
            data->m_variationUri.SetNull();
    } else if (data->m_variationUri.IsNull() || data->m_variationUri.GetValue() != m_variationUri) {
        data->m_variationUri.SetValue(m_variationUri);
    }
    const bool typeChanged = data->m_businessDataType.IsNull() || data->m_businessDataType.GetValue() != m_type;
    if (typeChanged)
        data->m_businessDataType.SetValue(m_type);
    // A change of variation alone ends here: the stored size and resizable flag stay as they are.
    if (!uriChanged && !typeChanged)
        return;
    if (CktBusinessType* type = FindRegisteredType()) {
        const CktBusinessDataContainerDefinition* definition = type->GetDataContainerDefinition();
        data->m_resizable.SetValue(definition->IsResizable());
        const CktFloatSize& size = definition->GetDefaultSize();
        // Both dimensions must be set for either to be used: a default of 200 by 0 leaves width
        // and height untouched.
        if (size.width != 0.0f && size.height != 0.0f) {
            data->m_width.SetValue(size.width);
            data->m_height.SetValue(size.height);
        }
    }
    if (CktView* view = m_pDocument->GetActiveView())
        if (auto* controller = dynamic_cast<CktMapViewController*>(view))
            controller->RequestFullRedraw();
}
