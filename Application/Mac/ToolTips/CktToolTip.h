// The content of one map tooltip while the tooltip manager builds it: a title, a body, an image,
// or a list of lines with images, each text in the 12-point system font. Taking the plain text
// gives what the platform's tooltip shows and empties the content for the next request.
#pragma once

#include "AppKit/TlAttributedString.h"
#include "CString.h"
#include "CktFloatSize.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CTime;
class CktDocument;
class CktGraphicsImage;
class CktHyperlink;
class CktTopic;

class CktToolTip {
public:
    CktToolTip();
    CktToolTip(const CktToolTip&) = delete;
    CktToolTip& operator=(const CktToolTip&) = delete;
    virtual ~CktToolTip();

    void SetText(const CString& text);
    // The image is not the tooltip's.
    void SetTextAndImage(const CString& text, CktGraphicsImage* image, float width, float height);
    // Title: the name shortened to 80 characters; body in gray: created, modified and size.
    void SetFileDetails(const CString& name, const CTime& modified, const CTime& created, uint64_t size);
    // The topic's comments: author, date and time in bold, then the text; cut after 1,999
    // characters with "...".
    void SetComments(CktTopic* topic);
    // What the view found out about a link's target.
    struct HyperlinkTarget {
        CTime* created = nullptr;
        CTime* modified = nullptr;
        uint64_t size = 0;
        // 3 a folder, 4 an existing file.
        uint32_t state = 0;
    };
    // The link's file name as the title, then its location, type, topic text, bookmark and, for
    // an existing file, its times and size. The type text may be replaced; the link may be null.
    void SetHyperlinkDetails(CktHyperlink* link, const CString& cachedName, CktDocument* document,
                             const HyperlinkTarget& target, CString& typeText);
    // A caption, then one gray line with the file-type icon for each name (shortened to 40).
    void SetAttachmentList(const std::vector<CString>& names);

    // Title, a blank line and the body; or the lines, each on its own line below the title.
    // Empties the texts and the lines; an empty text when there is nothing.
    CString TakePlainText();

    // The path with the middle segments replaced by ".." when it has more than the leading h
    // and trailing k separated segments; unchanged otherwise.
    static CString ShortenPath(const CString& path, const CString& separators, int leading, int trailing);

    // A text in the system font of 12 points, bold when asked, in the colour when one is given.
    static TlAttributedString MakeText(const CString& text, bool bold, const std::optional<TlTextColor>& color);
    static TlTextColor GrayColor();

    const std::optional<TlAttributedString>& GetTitle() const { return m_title; }
    const std::optional<TlAttributedString>& GetBody() const { return m_body; }
    const std::vector<TlAttributedString>& GetLines() const { return m_lines; }
    CktGraphicsImage* GetImage() const { return m_pImage; }
    CktFloatSize GetImageSize() const { return m_imageSize; }

private:
    void ClearLines();

    std::optional<TlAttributedString> m_title;
    std::optional<TlAttributedString> m_body;
    // Not owned: the fill's caller keeps it, or m_ownedImage does.
    CktGraphicsImage* m_pImage = nullptr;
    CktGraphicsImage* m_pSecondImage = nullptr;
    std::unique_ptr<CktGraphicsImage> m_ownedImage;
    CktFloatSize m_imageSize;
    std::vector<TlAttributedString> m_lines;
    std::vector<std::unique_ptr<CktGraphicsImage>> m_lineImages;
};
