/*
 * Finds the default fill and font colours for topics that a reviewer added. The public fill and
 * font methods all run one private search, which climbs from the topic to its map, picks the
 * reviewer's settings by the e-mail in the topic's mark and reads one colour from them. During
 * static initialisation the fill lookup, and only that one, is handed to CktColorProperty.
 */
#include "CktReviewColors.h"

#include "CktColorProperty.h"
#include "CktMap.h"
#include "CktReviewGroupProperty.h"
#include "CktReviewerFormattingProperty.h"
#include "CktReviewerSettingsGroupProperty.h"
#include "CktTopic.h"
#include "CktTopicReviewProperty.h"

namespace CktReviewColorsInstallation {

// The topic fill default asks here from the start; a test may put its own lookup in place.
struct SktInstaller {
    SktInstaller() { CktColorProperty::SetReviewTopicFillColorLookup(&CktReviewColors::FindTopicFillColor); }
};

// Exists for its constructor's side effect; without this object nothing here would register the
// fill lookup.
const SktInstaller installer;

}  // namespace CktReviewColorsInstallation

bool CktReviewColors::FindTopicColor(CktDataModelObject* object, bool fill, uint32_t& color)
{
    // Null is accepted, and the class test is what makes the static_cast below valid.
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return false;
    CktTopic* topic = static_cast<CktTopic*>(object);
    CktTopicReviewProperty* mark = topic->FindTopicReviewProperty();
    if (mark == nullptr || !mark->m_isReviewTopic.GetValue())
        return false;
    // The climb ends at the nearest map; a topic attached to none runs out of parents and keeps
    // its ordinary colour.
    CktDataModelObject* ancestor = topic->GetParentDataModelObject();
    while (ancestor != nullptr && !ancestor->IsKindOf(&CktMap::classCktMap))
        ancestor = ancestor->GetParentDataModelObject();
    if (ancestor == nullptr)
        return false;
    CktMap* map = static_cast<CktMap*>(ancestor);
    CktReviewerSettingsGroupProperty* settings = map->GetReviewGroupProperty()->GetReviewerSettings(mark->m_authorEmail.GetValue());
    if (settings == nullptr)
        return false;
    // Asking makes the formatting if the settings hold none yet, so even a lookup can add a child.
    CktReviewerFormattingProperty* formatting = settings->GetReviewerFormattingProperty();
    const auto& value = fill ? formatting->m_topicFillColor : formatting->m_topicFontColor;
    // A formatting without the colour keeps the ordinary default: 0 would be transparent.
    if (value.IsNull())
        return false;
    // The only write to color: each earlier exit leaves the caller's value as it was.
    color = value.GetValue();
    return true;
}

bool CktReviewColors::FindTopicFillColor(CktDataModelObject* object, uint32_t& color)
{
    return FindTopicColor(object, true, color);
}

bool CktReviewColors::FindTopicFontColor(CktDataModelObject* object, uint32_t& color)
{
    return FindTopicColor(object, false, color);
}

uint32_t CktReviewColors::CustomizeTopicFillColor(CktDataModelObject* object, uint32_t ordinary)
{
    // Preloaded because a failed search leaves it alone, so the result can be ignored: with
    // ordinary 0xFF00FF00 and no review mark, 0xFF00FF00 comes back.
    uint32_t color = ordinary;
    FindTopicColor(object, true, color);
    return color;
}

uint32_t CktReviewColors::CustomizeTopicFontColor(CktDataModelObject* object, uint32_t ordinary)
{
    uint32_t color = ordinary;
    FindTopicColor(object, false, color);
    return color;
}
