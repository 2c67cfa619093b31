/*
 * Builds a floating picture topic by chaining three commands: one inserts a callout topic, one
 * sets its text to empty and one loads the picture into it. Execute does this for the objects of
 * the collection or, when that is empty, for the central topic. CanExecute makes the same choice,
 * so the two must be changed together.
 */
#include "CktInsertFloatingImageFromFileCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktInsertImageFromFileCommand.h"
#include "CktInsertTopicCommand.h"
#include "CktRelationship.h"
#include "CktTextCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInsertFloatingImageFromFileCommand, CktObjectCollectionCommand)

CktInsertFloatingImageFromFileCommand::CktInsertFloatingImageFromFileCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERT_PICTURE_FROM_FILE"));
}

CktInsertFloatingImageFromFileCommand::~CktInsertFloatingImageFromFileCommand() = default;

void CktInsertFloatingImageFromFileCommand::SetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
    // Tells a position of (0, 0) that was asked for from no position at all; without it the insert
    // command is given none.
    m_hasPosition = true;
}

bool CktInsertFloatingImageFromFileCommand::CanExecute()
{
    if (m_pCollection->IsEmpty())
        return m_pDocument != nullptr && m_pDocument->GetCentralTopic() != nullptr;
    return CktObjectCollectionCommand::CanExecute();
}

void CktInsertFloatingImageFromFileCommand::Execute()
{
    if (!m_pCollection->IsEmpty())
        CktObjectCollectionCommand::Execute();
    else if (m_pDocument != nullptr && m_pDocument->GetCentralTopic() != nullptr)
        ExecuteOnObject(m_pDocument->GetCentralTopic());
}

void CktInsertFloatingImageFromFileCommand::ExecuteOnObject(CktDataModelObject* object)
{
    // Objects other than topics and relationships are passed over.
    if (object == nullptr
        || !(object->IsKindOf(&CktTopic::classCktTopic) || object->IsKindOf(&CktRelationship::classCktRelationship)))
        return;
    {
        // The file is tried before anything is inserted, so an unusable picture leaves no empty
        // topic behind. This copy is released at the end of the block; the image command gets the
        // path and loads the file itself.
        std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromPath(m_path));
        if (picture == nullptr || !picture->IsValid())
            return;
    }
    CktInsertTopicCommand insert(m_pDocument, object);
    insert.m_mode = CktInsertTopicCommand::kCallout;
    if (m_hasPosition)
        insert.SetPosition(m_x, m_y);
    CktCommand::Process(&insert);
    // The new topic can be fetched only after the insert command has run, and the text and image
    // commands both need it.
    CktTopic* topic = insert.GetNewTopic();
    if (topic == nullptr)
        return;
    CktTextCommand text(m_pDocument, topic);
    text.SetPlainText(CString());
    CktCommand::Process(&text);
    CktInsertImageFromFileCommand image(m_pDocument, topic);
    image.SetPath(m_path);
    CktCommand::Process(&image);
}
