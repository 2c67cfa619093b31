/*
 * Compares the size stored for a topic's picture with the size the picture itself reports, and
 * stores the latter when they differ. CanExecuteOnObject makes the comparison, and ExecuteOnObject
 * repeats it first, so a topic with nothing to reset is left alone. Both go through PictureOf,
 * which returns the picture object and also hands out the CktImage that holds the stored size.
 */
#include "CktResetImageSizeCommand.h"

#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktMapViewController.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktResetImageSizeCommand, CktObjectCollectionCommand)

namespace CktResetImageSizeSupport {
// The topic's picture object, when it has one.
CktGraphicsImage* PictureOf(CktDataModelObject* object, CktImage*& image)
{
    // Cleared first so that an early return leaves no old pointer with the caller. A null result
    // can still come with a non-null image, when its object is absent or of another class, so
    // callers must test the result.
    image = nullptr;
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return nullptr;
    CktImageProperty* property = static_cast<CktTopic*>(object)->FindImageProperty();
    image = property != nullptr ? property->GetImage() : nullptr;
    CObject* picture = image != nullptr ? image->GetImageObject(false) : nullptr;
    return picture != nullptr && picture->IsKindOf(&CktGraphicsImage::classCktGraphicsImage) ? static_cast<CktGraphicsImage*>(picture)
                                                                                           : nullptr;
}
}  // namespace CktResetImageSizeSupport

CktResetImageSizeCommand::CktResetImageSizeCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_RESET_IMAGE_SIZE"));
}

CktResetImageSizeCommand::~CktResetImageSizeCommand() = default;

bool CktResetImageSizeCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    CktImage* image = nullptr;
    CktGraphicsImage* picture = CktResetImageSizeSupport::PictureOf(object, image);
    bool can = false;
    // A picture without a stored size shows at its natural size; asking must not store one.
    if (picture != nullptr && image->HasImageSizeProperty()) {
        float width = 0.0f;
        float height = 0.0f;
        image->GetImageSizeProperty()->GetSize(width, height);
        const CktFloatSize natural = picture->GetSize();
        // The floats are compared exactly, and one differing side is enough: a stored 40 by 60
        // against a natural 80 by 60 can be reset.
        can = natural.width != width || natural.height != height;
    }
    // One picture that can be reset answers the question for the whole selection, so testing goes
    // on only while none is found.
    continueTesting = !can;
    return can;
}

void CktResetImageSizeCommand::ExecuteOnObject(CktDataModelObject* object)
{
    bool continueTesting = false;
    // This check also protects the code below: when it passes, the picture and its image exist and
    // a size is stored, so none of them is tested again.
    if (!CanExecuteOnObject(object, continueTesting))
        return;
    // An open picture editor ends before the size changes under it.
    if (auto* controller = m_pDocument != nullptr ? dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()) : nullptr) {
        const CktMapViewInteractionManagers* managers = controller->GetInteractionManagers();
        if (managers != nullptr && managers->GetImageEditor()->IsActive())
            controller->StopEditMode();
    }
    // Looked up after the editor has ended, so that no pointer is held across StopEditMode.
    CktImage* image = nullptr;
    CktGraphicsImage* picture = CktResetImageSizeSupport::PictureOf(object, image);
    const CktFloatSize natural = picture->GetSize();
    image->GetImageSizeProperty()->SetSize(natural.width, natural.height);
}
