/*
 * Gives topics' pictures a new size and moves the topic where the dragged handle calls for it. The
 * constructor starts from the size of the primary topic's picture, and callers then set the size,
 * handle and centre flag. ExecuteOnObject resizes one topic's picture, gets the shift from
 * GetOffsetChange and applies it through a CktOffsetCommand.
 */
#include "CktImageSizeCommand.h"

#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktOffsetCommand.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

CktImageSizeCommand::CktImageSizeCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_RESIZE_PICTURE"));
    CktSelectionCommand selection(document);
    CktDataModelObject* primary = selection.GetPrimaryTopic();
    if (primary != nullptr) {
        CktImageProperty* holder = static_cast<CktTopic*>(primary)->FindImageProperty();
        CktImage* image = holder != nullptr ? holder->GetImage() : nullptr;
        // Without a stored picture size, width and height stay 0 until SetSize is called.
        if (image != nullptr && image->HasImageSizeProperty())
            image->GetImageSizeProperty()->GetSize(m_width, m_height);
    }
}

CktImageSizeCommand::~CktImageSizeCommand() = default;

void CktImageSizeCommand::GetOffsetChange(uint16_t topicKind, int32_t handle, bool aboutCentre, float w0, float h0, float w, float h,
                                          float& dx, float& dy)
{
    dx = dy = 0.0f;
    // Keeps handle - 8 within the eight table entries. The default handle, 0, therefore gives no
    // shift.
    if (handle < 8 || handle > 15)
        return;
    // The signs are opposite: a is negative when the width grows, b is positive when the height
    // grows. From 100 by 50 to 140 by 70, a is -40 and b is 20.
    const float a = w0 - w;
    const float b = h - h0;
    if ((topicKind & TopicKindLabel) != 0) {
        if (aboutCentre) {
            dx = a / 2;
            dy = b / 2;
            return;
        }
        // Handles 8 to 15: the corner or edge that stays put decides.
        static const float freeX[8] = {1, 0, 0, 0, 1, 1, 0, 0};
        static const float freeY[8] = {1, 0, 0, 1, 0, 1, 0, 1};
        // With those numbers handle 8 moves the topic by (-40, 20) and handle 10 not at all.
        dx = a * freeX[handle - 8];
        dy = b * freeY[handle - 8];
        return;
    }
    // Kinds below 0x1000 without the summary bit are not shifted.
    if (topicKind < 0x1000 && (topicKind & TopicKindSummary) == 0)
        return;
    if (aboutCentre)
        return;
    static const float calloutX[8] = {0.5f, 0, -0.5f, 0, 0.5f, 0.5f, -0.5f, -0.5f};
    static const float calloutY[8] = {0, -0.5f, 0, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f};
    // These kinds move by half the change at most: handle 13 turns -40 and 20 into (-20, 10).
    dx = a * calloutX[handle - 8];
    dy = b * calloutY[handle - 8];
}

void CktImageSizeCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    CktImageProperty* holder = topic->FindImageProperty();
    CktImage* image = holder != nullptr ? holder->GetImage() : nullptr;
    if (image == nullptr)
        return;
    float w0 = 0.0f;
    float h0 = 0.0f;
    CktImageSizeProperty* size = image->GetImageSizeProperty();
    // The old size must be read before SetSize replaces it, as the shift comes from the
    // difference.
    size->GetSize(w0, h0);
    size->SetSize(m_width, m_height);
    float dx = 0.0f;
    float dy = 0.0f;
    GetOffsetChange(topic->GetTopicKind(), m_handle, m_aboutCentre, w0, h0, m_width, m_height, dx, dy);
    if (dx == 0.0f && dy == 0.0f)
        return;
    CktOffsetCommand offset(m_pDocument, topic, 0);
    float x = 0.0f;
    float y = 0.0f;
    offset.GetOffset(x, y);
    // SetOffset takes the whole offset, so the shift is added to the present one.
    offset.SetOffset(x + dx, y + dy);
    CktCommand::Process(&offset);
}
