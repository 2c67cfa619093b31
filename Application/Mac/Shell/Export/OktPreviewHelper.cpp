/*
 * Gathers what a preview shows of a topic's hyperlink and bookmark into dictionaries of
 * attributes, and tells whether the topic has a link, a bookmark or attachments. Texts are read
 * from the topic at each call, while the two icons are loaded on first use and kept until the
 * helper goes. Every value is also filed under a general title or image key, so a reader can treat
 * both kinds alike.
 */
#include "OktPreviewHelper.h"

#include "CktAttachmentGroupProperty.h"
#include "CktHyperlinkProperty.h"
#include "CktTopic.h"
#include "ToolbarWindowController.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

// The topic is only pointed to, not owned, and may be null; the queries then answer false or
// empty.
OktPreviewHelper::OktPreviewHelper(CktTopic* topic) : m_topic(topic) {}

OktPreviewHelper::~OktPreviewHelper()
{
    // The helper owns one reference to each icon it loaded, and gives it up here.
    if (m_hyperlinkImage != nullptr)
        g_object_unref(m_hyperlinkImage);
    if (m_bookmarkImage != nullptr)
        g_object_unref(m_bookmarkImage);
}

bool OktPreviewHelper::HasHyperlink() const
{
    CktHyperlinkProperty* property = m_topic != nullptr ? m_topic->FindHyperlinkProperty() : nullptr;
    return property != nullptr && !property->IsEmpty();
}

std::string OktPreviewHelper::GetHyperlinkPath() const
{
    CktHyperlinkProperty* property = m_topic != nullptr ? m_topic->FindHyperlinkProperty() : nullptr;
    // A missing topic, a missing property and an unset address all give the empty string.
    return property != nullptr && !property->m_url.IsNull() ? property->m_url.GetValue().GetUTF8() : std::string();
}

std::string OktPreviewHelper::GetHyperlinkFilename() const
{
    CktHyperlinkProperty* property = m_topic != nullptr ? m_topic->FindHyperlinkProperty() : nullptr;
    const std::string name = property != nullptr && !property->m_name.IsNull() ? property->m_name.GetValue().GetUTF8() : std::string();
    // A link without a name gets this fixed text, so the title in the attributes is not empty.
    return name.empty() ? "Hyperlink Name" : name;
}

GdkPixbuf* OktPreviewHelper::GetHyperlinkPreviewImage()
{
    // The flag, not the pointer, tells whether loading was tried, so an icon that could not be
    // found is not looked for again at each call.
    if (!m_hyperlinkImageLoaded) {
        m_hyperlinkImageLoaded = true;
        m_hyperlinkImage = ToolbarWindowController::ImageNamed("HyperlinkToolbarIcon");
    }
    return m_hyperlinkImage;
}

OktPreviewHelper::Attributes OktPreviewHelper::GetHyperlinkAttributes()
{
    // The dictionary carries a plain pointer to this helper, so it must not be used after the
    // helper is gone.
    Attributes attributes{{kObjectKey, this}};
    const std::string name = GetHyperlinkFilename();
    attributes[kHyperlinkFilenameKey] = name;
    attributes[kTitleKey] = name;
    const std::string path = GetHyperlinkPath();
    // An empty path leaves its key out, so a reader tests for the key rather than for an empty
    // value.
    if (!path.empty())
        attributes[kHyperlinkPathKey] = path;
    if (GdkPixbuf* image = GetHyperlinkPreviewImage()) {
        attributes[kHyperlinkImageKey] = image;
        attributes[kImageKey] = image;
    }
    return attributes;
}

bool OktPreviewHelper::HasBookmark() const
{
    return m_topic != nullptr && m_topic->HasTopicTag();
}

GdkPixbuf* OktPreviewHelper::GetBookmarkPreviewImage()
{
    if (!m_bookmarkImageLoaded) {
        m_bookmarkImageLoaded = true;
        m_bookmarkImage = ToolbarWindowController::ImageNamed("BoundaryToolbarIcon");
    }
    return m_bookmarkImage;
}

OktPreviewHelper::Attributes OktPreviewHelper::GetBookmarkAttributes()
{
    Attributes attributes{{kObjectKey, this}};
    // With no icon both image keys stay out, while the name and title below are still set.
    if (GdkPixbuf* image = GetBookmarkPreviewImage()) {
        attributes[kBookmarkImageKey] = image;
        attributes[kImageKey] = image;
    }
    attributes[kBookmarkNameKey] = GetBookmarkName();
    attributes[kTitleKey] = GetBookmarkName();
    return attributes;
}

bool OktPreviewHelper::HasAttachments() const
{
    CktAttachmentGroupProperty* group = m_topic != nullptr ? m_topic->FindAttachmentGroupProperty() : nullptr;
    // A group that exists but holds nothing counts as no attachments.
    return group != nullptr && group->GetAttachmentCount() != 0;
}
