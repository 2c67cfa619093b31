/*
 * Reads the size each topic's picture reports, shrinks it if a side is over the limit, and stores
 * the result in the image's size property. Topics without a usable picture or size are skipped
 * before anything is stored.
 */
#include "CktUpdateImageSizeFromFileCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>

CktUpdateImageSizeFromFileCommand::CktUpdateImageSizeFromFileCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_RESIZE_PICTURE"));
}

CktUpdateImageSizeFromFileCommand::~CktUpdateImageSizeFromFileCommand() = default;

bool CktUpdateImageSizeFromFileCommand::CanExecute()
{
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic))
            return true;
    }
    return false;
}

void CktUpdateImageSizeFromFileCommand::LimitSize(float& width, float& height)
{
    if (width > kSizeLimit || height > kSizeLimit) {
        // The smaller factor is used for both sides, so neither ends above the limit: 152.4 by
        // 38.1 gives factors 0.5 and 2 and becomes 76.2 by 19.05. A picture within the limit is
        // not enlarged.
        const float scale = std::min(kSizeLimit / height, kSizeLimit / width);
        width *= scale;
        height *= scale;
    }
}

void CktUpdateImageSizeFromFileCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    CktImageProperty* holder = static_cast<CktTopic*>(object)->FindImageProperty();
    CktImage* image = holder != nullptr ? holder->GetImage() : nullptr;
    CObject* picture = image != nullptr ? image->GetImageObject(false) : nullptr;
    auto* graphics = dynamic_cast<CktGraphicsImage*>(picture);
    if (graphics == nullptr)
        return;
    const CktFloatSize natural = graphics->GetSize();
    float width = natural.width;
    float height = natural.height;
    // Written as a negated test so that NaN is turned away along with zero and negative sizes. It
    // also keeps zero from reaching the divisions in LimitSize.
    if (!(width > 0.0f && height > 0.0f))
        return;
    LimitSize(width, height);
    image->GetImageSizeProperty()->SetSize(width, height);
}
