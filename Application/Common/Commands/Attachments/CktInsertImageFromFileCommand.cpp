/*
 * Replaces the picture or ink sketch of a topic with the picture of a file. ExecuteOnObject loads
 * the file, removes the old content, adds the new image and then runs a separate command to size
 * it. One constructor takes only the document; the other binds the command to a given object, as
 * CktInsertFloatingImageFromFileCommand does with its new topic.
 */
#include "CktInsertImageFromFileCommand.h"

#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktInkSketchProperty.h"
#include "CktTopic.h"
#include "CktUpdateImageSizeFromFileCommand.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInsertImageFromFileCommand, CktObjectCollectionCommand)

CktInsertImageFromFileCommand::CktInsertImageFromFileCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERT_PICTURE_FROM_FILE"));
}

CktInsertImageFromFileCommand::CktInsertImageFromFileCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERT_PICTURE_FROM_FILE"));
}

CktInsertImageFromFileCommand::~CktInsertImageFromFileCommand() = default;

void CktInsertImageFromFileCommand::ExecuteOnObject(CktDataModelObject* object)
{
    // Objects that are not topics are skipped without an error.
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    // The file is read first: a file that cannot be read leaves the old picture and sketch.
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromPath(m_path));
    if (picture == nullptr || !picture->IsValid())
        return;
    if (topic->FindImageProperty() != nullptr && topic->FindImageProperty()->GetImage() != nullptr)
        topic->GetImageProperty()->RemoveImage();
    // The sketch is removed as well as the picture, so neither remains beside the new image.
    if (CktInkSketchProperty* sketch = topic->FindInkSketchProperty(); sketch != nullptr && sketch->GetInkSketch() != nullptr)
        sketch->RemoveInkSketch();
    CktImage* image = topic->GetImageProperty()->AddImage(nullptr);
    // A vector picture is stored as a metafile image and every other kind under the PNG type. The
    // unique_ptr keeps ownership and frees the picture when the method returns.
    image->SetImageObject(picture->GetKind() == CktGraphicsImage::kKindVector ? kImageTypeMetafileImage : kImageTypePngImage,
                          picture.get());
    // The natural size, scaled down to fit the limit.
    CktUpdateImageSizeFromFileCommand size(m_pDocument, topic);
    // Runs last because it sizes the image that was just set.
    CktCommand::Process(&size);
}
