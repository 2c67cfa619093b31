/*
 * Saves one of the pictures that belong to a topic, chosen by kind, and leaves the encoding and
 * file work to CktSaveGraphicsImageToFileCommand. The topic is taken from the selection once, in
 * the constructor, so a later change of the selection has no effect on the command. GetPicture
 * looks the picture up again at each call: CanExecute only asks whether there is one, and Execute
 * passes it on with the path and file type.
 */
#include "CktSaveTopicImageToFileCommand.h"

#include "CktGraphicsImage.h"
#include "CktIconsProperty.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktSaveGraphicsImageToFileCommand.h"
#include "CktSelectionCommand.h"
#include "CktStockImages.h"
#include "CktTaskProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktSaveTopicImageToFileCommand, CktCommand)

namespace CktSaveTopicImageSupport {
// Null and objects of another class both give null; the static cast is made only after the runtime
// class test.
CktGraphicsImage* AsPicture(CObject* object)
{
    return object != nullptr && object->IsKindOf(&CktGraphicsImage::classCktGraphicsImage) ? static_cast<CktGraphicsImage*>(object)
                                                                                            : nullptr;
}
}  // namespace CktSaveTopicImageSupport

CktSaveTopicImageToFileCommand::CktSaveTopicImageToFileCommand(CktDocument* document, uint32_t kind, int32_t iconIndex)
    : CktCommand(document), CktObjectModelCommand(this), m_kind(kind), m_iconIndex(iconIndex)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SAVE_IMAGE"));
    if (document == nullptr)
        return;
    CktSelectionCommand selection(document);
    if (selection.HasTopic())
        m_pTopic = static_cast<CktTopic*>(selection.GetPrimaryTopic());
}

CktSaveTopicImageToFileCommand::~CktSaveTopicImageToFileCommand() = default;

CktGraphicsImage* CktSaveTopicImageToFileCommand::GetPicture() const
{
    using CktSaveTopicImageSupport::AsPicture;
    if (m_pTopic == nullptr)
        return nullptr;
    switch (m_kind) {
    case kNotes: {
        CktNotesGroupProperty* notes = m_pTopic->FindNotesGroupProperty();
        // Notes hold no picture to save, so notes that are not empty answer with the stock image
        // for text notes.
        return notes != nullptr && !notes->IsNotesEmpty() ? CktStockImages::GetTextNotesImage() : nullptr;
    }
    case kPicture: {
        CktImageProperty* property = m_pTopic->FindImageProperty();
        CktImage* image = property != nullptr ? property->GetImage() : nullptr;
        return image != nullptr ? AsPicture(image->GetImageObject(false)) : nullptr;
    }
    case kPriority: {
        CktTaskProperty* task = m_pTopic->FindTaskProperty();
        // A topic can have task data without a priority; the value is read only once it is known
        // to be set. The completion case below follows the same rule.
        return task != nullptr && !task->m_taskPriority.IsNull() ? CktStockImages::GetTaskPriorityImage(task->m_taskPriority.GetValue())
                                                                 : nullptr;
    }
    case kCompletion: {
        CktTaskProperty* task = m_pTopic->FindTaskProperty();
        return task != nullptr && !task->m_taskPercentage.IsNull()
                   ? CktStockImages::GetTaskPercentageImage(task->m_taskPercentage.GetValue())
                   : nullptr;
    }
    case kIcon: {
        CktIconsProperty* icons = m_pTopic->FindIconsProperty();
        // A negative index is turned away before the cast to unsigned, where -1 would become
        // 4294967295. With 3 icons, indexes 0 to 2 pass.
        return icons != nullptr && m_iconIndex >= 0 && static_cast<uint32_t>(m_iconIndex) < icons->GetIconsCount()
                   ? AsPicture(icons->GetIconImageObjectAt(static_cast<uint32_t>(m_iconIndex)))
                   : nullptr;
    }
    default:
        // Kind 0 gives no picture; the ink of kinds 2 and 3 and the business data picture have
        // no picture object here.
        return nullptr;
    }
}

bool CktSaveTopicImageToFileCommand::CanExecute()
{
    return GetPicture() != nullptr;
}

void CktSaveTopicImageToFileCommand::Execute()
{
    // Cleared first, so that an exception from the inner save does not leave the result of an
    // earlier run standing.
    m_saved = false;
    // The picture may be null here; the inner command's own check then fails and no file is
    // written.
    CktSaveGraphicsImageToFileCommand save(GetPicture(), m_pDocument);
    save.SetPath(m_path);
    save.SetFileType(m_fileType);
    CktCommand::Process(&save);
    m_saved = save.IsSaved();
}
