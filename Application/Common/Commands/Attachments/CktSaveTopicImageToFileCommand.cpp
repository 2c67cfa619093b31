/*
 * Turns a picture kind into a picture object of one topic and has
 * CktSaveGraphicsImageToFileCommand write it. The topic is taken from the selection once, in the
 * constructor, so a later change of selection does not change what is saved. GetPicture is the
 * shared step: CanExecute asks whether it finds anything, and Execute calls it again and passes
 * the result on. Path and type must be set before the command runs.
 */
#include "CktSaveTopicImageToFileCommand.h"

#include "CktBusinessDataGroupProperty.h"
#include "CktCustomBusinessDataGroupProperty.h"
#include "CktCustomBusinessDataImageProperty.h"
#include "CktGraphicsImage.h"
#include "CktIconsProperty.h"
#include "CktImage.h"
#include "CktImageDataProperty.h"
#include "CktImageProperty.h"
#include "CktInkDataProperty.h"
#include "CktInkGroupProperty.h"
#include "CktInkSketch.h"
#include "CktInkSketchProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktSaveGraphicsImageToFileCommand.h"
#include "CktSelectionCommand.h"
#include "CktStockImages.h"
#include "CktTaskProperty.h"
#include "CktTopic.h"
#include "CktXmlElement.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktSaveTopicImageToFileCommand, CktCommand)

namespace CktSaveTopicImageSupport {
// The class is checked before the static cast, so an object of another class comes out as null,
// just as null itself does.
CktGraphicsImage* AsPicture(CObject* object)
{
    return object != nullptr && object->IsKindOf(&CktGraphicsImage::classCktGraphicsImage) ? static_cast<CktGraphicsImage*>(object)
                                                                                            : nullptr;
}

// The first child of the class, looked up without making one: asking for a picture changes
// nothing in the document.
template <class TChild>
TChild* FindChildOfClass(const CktXmlElement* owner)
{
    // A null owner gives null, so lookups can be chained without a test between them.
    if (owner == nullptr)
        return nullptr;
    for (CktXmlNode* node = owner->GetNodeList().GetHead(); node != nullptr; node = node->GetNextNode()) {
        // IsKindOf also accepts classes derived from TChild. Only direct children are visited, so
        // each deeper level needs a lookup of its own.
        if (node->IsKindOf(TChild::GetThisClass()))
            return static_cast<TChild*>(node);
    }
    return nullptr;
}

// The picture of ink bytes; none without bytes.
CktGraphicsImage* InkPicture(CktInkDataProperty* ink)
{
    return ink != nullptr && !ink->IsDataNull() ? AsPicture(ink->GetInkObject()) : nullptr;
}
}  // namespace CktSaveTopicImageSupport

CktSaveTopicImageToFileCommand::CktSaveTopicImageToFileCommand(CktDocument* document, uint32_t kind, int32_t iconIndex)
    : CktCommand(document), CktObjectModelCommand(this), m_kind(kind), m_iconIndex(iconIndex)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SAVE_IMAGE"));
    // Without a document or a selected topic m_pTopic stays null, and GetPicture then returns null
    // for every kind.
    if (document == nullptr)
        return;
    CktSelectionCommand selection(document);
    if (selection.HasTopic())
        m_pTopic = static_cast<CktTopic*>(selection.GetPrimaryTopic());
}

CktSaveTopicImageToFileCommand::~CktSaveTopicImageToFileCommand() = default;

CktGraphicsImage* CktSaveTopicImageToFileCommand::GetPicture() const
{
    using namespace CktSaveTopicImageSupport;
    if (m_pTopic == nullptr)
        return nullptr;
    switch (m_kind) {
    case kNotes: {
        CktNotesGroupProperty* notes = m_pTopic->FindNotesGroupProperty();
        // The notes themselves are not drawn; one stock image stands for any notes that are not
        // empty.
        return notes != nullptr && !notes->IsNotesEmpty() ? CktStockImages::GetTextNotesImage() : nullptr;
    }
    case kInk: {
        auto* group = FindChildOfClass<CktInkGroupProperty>(m_pTopic);
        // The ink data is a child of the ink group, not of the topic, hence the two lookups.
        return InkPicture(FindChildOfClass<CktInkDataProperty>(group));
    }
    case kPicture: {
        CktImageProperty* property = m_pTopic->FindImageProperty();
        CktImage* image = property != nullptr ? property->GetImage() : nullptr;
        // The sketch is tried only when there is no picture data. Data whose object is not a
        // CktGraphicsImage gives null here and does not fall through to the sketch.
        if (image != nullptr && !image->GetImageDataProperty()->IsDataNull())
            return AsPicture(image->GetImageObject(false));
        // Without picture data, the topic's ink sketch.
        CktInkSketchProperty* sketchProperty = m_pTopic->FindInkSketchProperty();
        CktInkSketch* sketch = sketchProperty != nullptr ? sketchProperty->GetInkSketch() : nullptr;
        return sketch != nullptr ? InkPicture(FindChildOfClass<CktInkDataProperty>(sketch)) : nullptr;
    }
    case kPriority: {
        CktTaskProperty* task = m_pTopic->FindTaskProperty();
        // IsNull is asked before the value is read, so a task without a priority gives no picture.
        return task != nullptr && !task->m_taskPriority.IsNull() ? CktStockImages::GetTaskPriorityImage(task->m_taskPriority.GetValue())
                                                                 : nullptr;
    }
    case kCompletion: {
        CktTaskProperty* task = m_pTopic->FindTaskProperty();
        // Tested apart from the priority: a task with only a percentage has a completion picture
        // but no priority picture.
        return task != nullptr && !task->m_taskPercentage.IsNull()
                   ? CktStockImages::GetTaskPercentageImage(task->m_taskPercentage.GetValue())
                   : nullptr;
    }
    case kIcon: {
        CktIconsProperty* icons = m_pTopic->FindIconsProperty();
        // The sign is tested before the cast, since -1 would become 4294967295. With three icons,
        // indexes 0 to 2 are accepted and 3 gives null.
        return icons != nullptr && m_iconIndex >= 0 && static_cast<uint32_t>(m_iconIndex) < icons->GetIconsCount()
                   ? AsPicture(icons->GetIconImageObjectAt(static_cast<uint32_t>(m_iconIndex)))
                   : nullptr;
    }
    case kBusinessData: {
        // Goes down from the business data group to its custom group and then to the image in it.
        // A level that is absent carries through as null to the test at the end.
        auto* custom = FindChildOfClass<CktCustomBusinessDataGroupProperty>(m_pTopic->FindBusinessDataGroupProperty());
        auto* picture = FindChildOfClass<CktCustomBusinessDataImageProperty>(custom);
        return picture != nullptr ? AsPicture(picture->GetImageObject(false)) : nullptr;
    }
    default:
        // Kind 0 gives no picture.
        return nullptr;
    }
}

bool CktSaveTopicImageToFileCommand::CanExecute()
{
    return GetPicture() != nullptr;
}

void CktSaveTopicImageToFileCommand::Execute()
{
    m_saved = false;
    // The picture may be null here. The nested command's own check then returns before anything is
    // written, and IsSaved stays false.
    CktSaveGraphicsImageToFileCommand save(GetPicture(), m_pDocument);
    save.SetPath(m_path);
    save.SetFileType(m_fileType);
    CktCommand::Process(&save);
    // Read back before the nested command, a local object, goes away on return.
    m_saved = save.IsSaved();
}
