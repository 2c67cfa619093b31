/*
 * Replaces an icon marker of a legend group with a new one that has another picture, another name
 * or both, by running smaller commands in turn. The constructor fills in from the old marker
 * whatever the caller left out, so CanExecute and Execute work with the final name and picture.
 * Execute adds the new marker, exchanges the icon on the topics if the picture differs, and
 * removes the old marker last.
 */
#include "CktModifyIconMarkerCommand.h"

#include "CktAddIconMarkerCommand.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktIconMarkersSet.h"
#include "CktIconSignature.h"
#include "CktIconsProperty.h"
#include "CktInsertIconCommand.h"
#include "CktMarkerUtilities.h"
#include "CktNameProperty.h"
#include "CktRemoveIconCommand.h"
#include "CktRemoveMarkerCommand.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktModifyIconMarkerCommand, CktCommand)

CktModifyIconMarkerCommand::CktModifyIconMarkerCommand(CktDocument* document, CktIconMarkersSet* group, CktIconMarker* marker,
                                                       CktGraphicsImage* picture, const CString& name)
    : CktCommand(document), m_newName(name), m_pPicture(picture), m_pMarker(marker), m_pGroup(group)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKER"));
    if (marker != nullptr) {
        // A null picture means the marker's own one is kept. The cast gives null for an image
        // object of another type, and CanExecute then refuses.
        if (m_pPicture == nullptr)
            m_pPicture = dynamic_cast<CktGraphicsImage*>(marker->GetImageObject());
        m_formerName = marker->GetNameProperty()->m_name.GetValue();
    }
    if (m_newName.IsEmpty())
        m_newName = m_formerName;
}

CktModifyIconMarkerCommand::~CktModifyIconMarkerCommand() = default;

bool CktModifyIconMarkerCommand::CanExecute()
{
    if (m_pMarker == nullptr || m_pPicture == nullptr || m_newName.IsEmpty())
        return false;
    return !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_pMarker) && !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_pGroup);
}

void CktModifyIconMarkerCommand::Execute()
{
    if (m_pMarker == nullptr || m_pPicture == nullptr)
        return;
    // The new marker goes in just before the old one, which goes afterwards: a custom picture
    // belongs to the old marker and must be copied before that one is deleted.
    const CktIconSignature former = CktMarkerUtilities::SignatureOf(m_pMarker);
    CktAddIconMarkerCommand add(m_pDocument, m_pGroup, m_newName, m_pPicture, m_pMarker);
    CktCommand::Process(&add);
    // After a mere rename the signatures are equal, and the topics already show the right picture.
    if (former != CktMarkerUtilities::SignatureOf(m_pPicture))
        ReplaceIconOnTopics(former);
    CktRemoveMarkerCommand remove(m_pDocument, m_pMarker);
    CktCommand::Process(&remove);
    m_pNewMarker = add.GetMarker();
    m_made = m_pNewMarker != nullptr;
}

// Walks the topics from the central one and exchanges the first icon with the former signature on
// each; a map without a central topic is left as it is.
void CktModifyIconMarkerCommand::ReplaceIconOnTopics(const CktIconSignature& former)
{
    CktTopic* central = m_pDocument->GetCentralTopic();
    if (central == nullptr)
        return;
    const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktTopicIterator walk(central, &options);
    for (CktTopic* topic = walk.GetCurrentTopic(); topic != nullptr; topic = walk.MoveNext() ? walk.GetCurrentTopic() : nullptr) {
        CktIconsProperty* icons = topic->FindIconsProperty();
        const uint32_t count = icons != nullptr ? icons->GetIconsCount() : 0;
        uint32_t index = 0;
        while (index < count && CktMarkerUtilities::SignatureOfIconAt(icons, index) != former)
            ++index;
        // This also skips a topic without icons, where index and count are both 0.
        if (index == count)
            continue;
        // Removing first frees the place for the insertion: with icons A, B, C and B as the former
        // one, index is 1, the removal leaves A, C, and inserting at 1 puts the new picture
        // between them.
        CktRemoveIconCommand remove(m_pDocument, topic, static_cast<int32_t>(index));
        CktCommand::Process(&remove);
        // The old icon's place, which a topic that shows the new one already keeps where it is.
        CktInsertIconCommand insert(m_pDocument, topic, m_pPicture, static_cast<int32_t>(index));
        insert.SetRemoveExclusive(false);
        CktCommand::Process(&insert);
    }
}
