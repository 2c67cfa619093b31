// A topic's hyperlink, bookmark and attachments as preview dictionaries: a title and an image
// per item under fixed keys, for a cell that shows a title under an image.
#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

typedef struct _GdkPixbuf GdkPixbuf;
class CktTopic;

class OktPreviewHelper {
public:
    using Attributes = std::map<std::string, std::any>;

    static constexpr const char* kObjectKey = "PreviewHelperObjectKey";
    static constexpr const char* kTitleKey = "PreviewTitleAttributeKey";
    static constexpr const char* kImageKey = "PreviewImageAttributeKey";
    static constexpr const char* kHyperlinkFilenameKey = "HyperlinkFilenameAttributeKey";
    static constexpr const char* kHyperlinkPathKey = "HyperlinkPathAttributeKey";
    static constexpr const char* kHyperlinkImageKey = "HyperlinkPreviewImageAttributeKey";
    static constexpr const char* kBookmarkNameKey = "BookmarkNameAttributeKey";
    static constexpr const char* kBookmarkImageKey = "BookmarkPreviewImageAttributeKey";

    explicit OktPreviewHelper(CktTopic* topic);
    ~OktPreviewHelper();
    OktPreviewHelper(const OktPreviewHelper&) = delete;
    OktPreviewHelper& operator=(const OktPreviewHelper&) = delete;

    CktTopic* GetTopic() const { return m_topic; }

    bool HasHyperlink() const;
    // The link's "Url"; empty without a link.
    std::string GetHyperlinkPath() const;
    // The link's "Name", or "Hyperlink Name" when it has none.
    std::string GetHyperlinkFilename() const;
    // Loaded once and kept; null when there is no such picture.
    GdkPixbuf* GetHyperlinkPreviewImage();
    Attributes GetHyperlinkAttributes();

    // The topic is tagged.
    bool HasBookmark() const;
    static std::string GetBookmarkName() { return "Bookmark"; }
    GdkPixbuf* GetBookmarkPreviewImage();
    Attributes GetBookmarkAttributes();

    bool HasAttachments() const;
    // Empty until a view puts entries in.
    std::vector<Attributes>& GetAttachmentAttributesArray() { return m_attachmentAttributes; }
    void Recache() {}

private:
    CktTopic* m_topic;
    GdkPixbuf* m_hyperlinkImage = nullptr;
    bool m_hyperlinkImageLoaded = false;
    GdkPixbuf* m_bookmarkImage = nullptr;
    bool m_bookmarkImageLoaded = false;
    std::vector<Attributes> m_attachmentAttributes;
};
