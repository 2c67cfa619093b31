/*
 * Holds the content of one tooltip as styled text, images and list lines, and hands it out as
 * plain text. A Set method fills the title, the body or the lines; TakePlainText then joins them
 * and empties all three. The Set methods do not clear each other's parts, so each tooltip should
 * be one Set call followed by one take. Text is styled in MakeText, and longer bodies are put
 * together piece by piece with Append.
 */
#include "CktToolTip.h"

#include "CTime.h"
#include "CktBookmarkHyperlink.h"
#include "CktComment.h"
#include "CktCommentsProperty.h"
#include "CktDateUtilities.h"
#include "CktDocument.h"
#include "CktFilePathHyperlink.h"
#include "CktGraphicsImage.h"
#include "CktIconRefGraphicsImage.h"
#include "CktOpenBookmarkCommand.h"
#include "CktPathUtilities.h"
#include "CktStringUtilities.h"
#include "CktTextCommand.h"
#include "CktTopic.h"
#include "CktURL.h"
#include "CktURLHyperlink.h"
#include "SECFileSystem.h"

#include <CoreFoundation/CFDateFormatter.h>
#include <CoreFoundation/CFString.h>

#include <string>

namespace CktToolTipDetail {

constexpr float kTextSize = 12.0f;
// Comments stop once the text is longer than this.
constexpr int kCommentsLength = 1999;

std::u16string Units(const CString& text)
{
    // Built from pointer and length, so the copy does not depend on a terminating zero and
    // outlives the source string.
    const char16_t* units = text.GetUTF16Ptr();
    return std::u16string(units, units + text.GetLength());
}

CString Load(const __CFString* key)
{
    return CString::StringFromResource(key);
}

void Append(TlAttributedString& string, const CString& text, bool bold, const std::optional<TlTextColor>& color)
{
    // MakeText gives the whole part a single set of attributes, so those at index 0 hold for all
    // of it.
    const TlAttributedString part = CktToolTip::MakeText(text, bold, color);
    string.Append(part.GetString(), part.AttributesAtIndex(0, nullptr));
}

}  // namespace CktToolTipDetail

CktToolTip::CktToolTip() = default;

CktToolTip::~CktToolTip()
{
    m_title.reset();
    m_body.reset();
    ClearLines();
}

TlTextColor CktToolTip::GrayColor()
{
    return TlTextColor{0.5, 0.5, 0.5, 1.0};
}

TlAttributedString CktToolTip::MakeText(const CString& text, bool bold, const std::optional<TlTextColor>& color)
{
    TlTextAttributes attributes;
    TlFont font = TlFont::SystemFont(CktToolTipDetail::kTextSize);
    attributes.font = bold ? font.ConvertToHaveTrait(TlFont::kBoldTrait) : font;
    attributes.foregroundColor = color;
    return TlAttributedString(CktToolTipDetail::Units(text), attributes);
}

void CktToolTip::ClearLines()
{
    // Line and image at the same index belong together, so the two lists are always emptied as a
    // pair.
    m_lines.clear();
    m_lineImages.clear();
}

void CktToolTip::SetText(const CString& text)
{
    m_body = MakeText(text, false, std::nullopt);
}

void CktToolTip::SetTextAndImage(const CString& text, CktGraphicsImage* image, float width, float height)
{
    // The image passed in is borrowed: the icon owned from an earlier tooltip is let go, and the
    // caller's image must live as long as it is shown.
    m_ownedImage.reset();
    m_pImage = image;
    m_imageSize = CktFloatSize{width, height};
    m_body = MakeText(text, false, std::nullopt);
}

void CktToolTip::SetFileDetails(const CString& name, const CTime& modified, const CTime& created, uint64_t size)
{
    // The icon created here is owned by this object; m_pImage and m_pSecondImage only point to it.
    m_ownedImage.reset(CktIconRefGraphicsImage::CreateFromPath(name));
    m_pImage = m_ownedImage.get();
    m_pSecondImage = m_pImage;
    m_imageSize = CktFloatSize{20.0f, 20.0f};
    m_title = MakeText(CktStringUtilities::ShortenString(name, 80), false, std::nullopt);

    CString details;
    const CString createdText = created.Format(kCFDateFormatterShortStyle);
    // A date or size that formats to nothing leaves out its label as well, so no bare label
    // appears.
    if (!createdText.IsEmpty()) {
        CString part = CktToolTipDetail::Load(CFSTR("IDS_FILE_TOOLTIP_CREATED_FORMAT"));
        part += createdText;
        // The first part goes without the separator its format starts with.
        details += part.Mid(1);
    }
    const CString modifiedText = modified.Format(kCFDateFormatterShortStyle);
    if (!modifiedText.IsEmpty()) {
        details += CktToolTipDetail::Load(CFSTR("IDS_FILE_TOOLTIP_MODIFY_FORMAT"));
        details += modifiedText;
    }
    const CString sizeText = CktStringUtilities::MakeByteString(size);
    if (!sizeText.IsEmpty()) {
        details += CktToolTipDetail::Load(CFSTR("IDS_FILE_TOOLTIP_SIZE_FORMAT"));
        details += sizeText;
    }
    m_body = MakeText(details, false, GrayColor());
}

void CktToolTip::SetComments(CktTopic* topic)
{
    using CktToolTipDetail::Append;
    // Set before the checks, so a missing topic or one without comments gives an empty body.
    m_body = MakeText(CString(), false, std::nullopt);
    CktCommentsProperty* comments = topic != nullptr ? topic->FindCommentsProperty() : nullptr;
    if (comments == nullptr)
        return;
    const uint32_t count = comments->GetCommentsCount();
    for (uint32_t index = 0; index < count; ++index) {
        // Checked before each comment, not within one: a body of 1999 still takes the next comment
        // whole, however long, and only the one after it is replaced by the dots. An overlong last
        // comment gets no dots.
        if (m_body->GetLength() > static_cast<size_t>(CktToolTipDetail::kCommentsLength)) {
            Append(*m_body, CString(u"..."), false, std::nullopt);
            break;
        }
        CktComment* comment = comments->GetCommentAt(index);
        if (comment == nullptr)
            continue;
        CString heading = comment->m_authorName.GetValue();
        heading += CString(u" ");
        heading += CktDateUtilities::ShortDateString(comment->m_dateTime.GetValue());
        heading += CString(u" ");
        heading += CktDateUtilities::ShortTimeString(comment->m_dateTime.GetValue());
        heading += CString(u"\n");
        Append(*m_body, heading, true, std::nullopt);
        CString text = comment->m_text.GetValue();
        // A blank line parts a comment from the next; the last one ends without it, so the tooltip
        // has no empty space at the bottom.
        if (index + 1 < count)
            text += CString(u"\n\n");
        Append(*m_body, text, false, std::nullopt);
    }
}

void CktToolTip::SetHyperlinkDetails(CktHyperlink* link, const CString& cachedName, CktDocument* document,
                                     const HyperlinkTarget& target, CString& typeText)
{
    using CktToolTipDetail::Append;
    using CktToolTipDetail::Load;
    // The link's own icon is borrowed below, so an icon owned from before is released first.
    m_ownedImage.reset();
    m_pImage = nullptr;
    m_imageSize = CktFloatSize();
    CString location, fileName, topicText, bookmark, createdText, modifiedText, sizeText;
    bool titled = false;
    if (link != nullptr) {
        m_pImage = link->GetIcon();
        m_imageSize = CktFloatSize{24.0f, 24.0f};
        SECFileSystem files;
        // The class of the link decides which parts are filled. A file link leaves typeText as the
        // caller passed it; web and topic links overwrite it.
        if (auto* file = dynamic_cast<CktFilePathHyperlink*>(link)) {
            const CString path = file->GetFilePath();
            location = files.GetPath(path);
            CktPathUtilities::AssureTrailingSlash(&location);
            fileName = files.GetFileName(path);
            titled = true;
        } else if (dynamic_cast<CktURLHyperlink*>(link) != nullptr) {
            location = CktURL::ReplacePercentEscapes(link->GetAddress());
            typeText = Load(CFSTR("IDS_TOOLTIP_HYPERLINK"));
        } else if (auto* topicLink = dynamic_cast<CktBookmarkHyperlink*>(link)) {
            CString identity;
            CktBookmarkHyperlink::ParsePointer(topicLink->GetPointer(), bookmark, identity);
            // A topic of this map shows its text as it is now; a topic that is gone, or one in
            // another map, shows the name cached in the link.
            CktTopic* targetTopic = nullptr;
            // The target can be read only in this document: the link names no file, or names this
            // document's own path.
            if (topicLink->IsWithoutFilePath() || (document != nullptr && topicLink->GetFilePath() == document->GetPath()))
                targetTopic = CktOpenBookmarkCommand(document, topicLink->GetPointer(), false).GetTargetTopic();
            topicText = targetTopic != nullptr ? CktTextCommand(document, targetTopic).GetPlainText() : cachedName;
            if (topicLink->IsWithoutFilePath()) {
                typeText = Load(CFSTR("IDS_FILE_TOOLTIP_LOCAL_BOOKMARK"));
            } else {
                const CString path = topicLink->GetFilePath();
                // Keeps the path up to its third separator and from the second-last one on, as
                // traced in ShortenPath.
                location = ShortenPath(files.GetPath(path), CString(u"\\:/#?="), 3, 2);
                fileName = files.GetFileName(path);
                typeText = Load(CFSTR("IDS_FILE_TOOLTIP_EXTERNAL_BOOKMARK"));
                titled = true;
            }
        }
        // Dates and size are shown for state 4 alone. State 3 replaces whatever type text was set
        // before with the folder label.
        if (target.state == 4) {
            if (target.created != nullptr)
                createdText = target.created->Format(kCFDateFormatterShortStyle);
            if (target.modified != nullptr)
                modifiedText = target.modified->Format(kCFDateFormatterShortStyle);
            sizeText = CktStringUtilities::MakeByteString(target.size);
        } else if (target.state == 3) {
            typeText = Load(CFSTR("IDS_FILE_TOOLTIP_FOLDER"));
        }
        // Last resort for a link that got no type from the cache or its class: the file extension
        // in capitals, or the label for an unknown type, followed by the common ending.
        if (typeText.IsEmpty()) {
            CString extension = files.GetExtension(link->GetFilePath());
            extension.MakeUpper();
            typeText = extension.IsEmpty() ? Load(CFSTR("IDS_TOOLTIP_FILE_TYPE_UNKNOWN")) : extension;
            typeText += Load(CFSTR("IDS_TOOLTIP_FILE_TYPE_POSTFIX"));
        }
    }
    // Without a file name there is no title, and the body then keeps the default colour, since it
    // is the main text. Under a title it is grey. Dates and size are grey either way.
    titled = titled && !fileName.IsEmpty();
    const std::optional<TlTextColor> detail = titled ? std::optional<TlTextColor>(GrayColor()) : std::nullopt;
    if (titled)
        m_title = MakeText(fileName, false, std::nullopt);
    m_body = MakeText(CString(), false, std::nullopt);
    // Stays empty if there is no location, so that the type line does not start with a line break
    // when it comes first.
    CString separator;
    if (!location.IsEmpty()) {
        Append(*m_body, Load(CFSTR("IDS_FILE_TOOLTIP_LOCATION_FORMAT")) + location, false, detail);
        separator = CString(u"\n");
    }
    if (!typeText.IsEmpty())
        Append(*m_body, separator + Load(CFSTR("IDS_FILE_TOOLTIP_TYPE_FORMAT")) + typeText, false, detail);
    if (!topicText.IsEmpty()) {
        Append(*m_body, Load(CFSTR("IDS_FILE_TOOLTIP_TOPIC_TEXT_FORMAT")), false, detail);
        // Texts of up to 20 characters are shown whole; one of 21 is cut to 20 plus three dots.
        const CString shown = topicText.GetLength() > 20 ? topicText.Left(20) + CString(u"...") : topicText;
        Append(*m_body, shown, true, detail);
    }
    if (!bookmark.IsEmpty())
        Append(*m_body, Load(CFSTR("IDS_FILE_TOOLTIP_BOOKMARK_FORMAT")) + bookmark, false, detail);
    if (!createdText.IsEmpty())
        Append(*m_body, Load(CFSTR("IDS_FILE_TOOLTIP_CREATED_FORMAT")) + createdText, false, GrayColor());
    if (!modifiedText.IsEmpty())
        Append(*m_body, Load(CFSTR("IDS_FILE_TOOLTIP_MODIFY_FORMAT")) + modifiedText, false, GrayColor());
    if (!sizeText.IsEmpty())
        Append(*m_body, Load(CFSTR("IDS_FILE_TOOLTIP_SIZE_FORMAT")) + sizeText, false, GrayColor());
}

void CktToolTip::SetAttachmentList(const std::vector<CString>& names)
{
    m_title = MakeText(CktToolTipDetail::Load(CFSTR("IDS_ATTACHMENT_TOOLTIP_HEADER_CAPTION")), false, std::nullopt);
    m_imageSize = CktFloatSize{20.0f, 20.0f};
    // Without this a second call before a take would add to the earlier list. The body is not
    // touched, and TakePlainText shows the lines only when there is none.
    ClearLines();
    for (const CString& name : names) {
        // The image is pushed together with its line, which keeps the indices of both lists equal.
        m_lineImages.emplace_back(CktIconRefGraphicsImage::CreateFromPath(name));
        m_lines.push_back(MakeText(CktStringUtilities::ShortenString(name, 40), false, GrayColor()));
    }
}

CString CktToolTip::TakePlainText()
{
    std::u16string text;
    if (m_title)
        text += m_title->GetString();
    // A body goes before the lines, which are read only if none was set; even an empty body hides
    // them.
    if (m_body) {
        if (!text.empty())
            text += u"\n\n";
        text += m_body->GetString();
    } else if (!m_lines.empty()) {
        if (!text.empty())
            text += u"\n";
        // Each line brings its own break in front. With the one added above, a title T and lines a
        // and b give T, an empty line, a and b.
        for (const TlAttributedString& line : m_lines) {
            text += u"\n";
            text += line.GetString();
        }
    }
    // Emptying the parts here is what keeps one tooltip's text out of the next, also when the next
    // query fills nothing.
    m_title.reset();
    m_body.reset();
    ClearLines();
    // The borrowing constructor does not copy; appending does.
    CString result;
    result.Append(CString(text.data(), static_cast<unsigned long>(text.size())));
    return result;
}

// Cuts the middle out of a path. For "/home/me/work/old/d/e.txt" with 3 leading and 2 trailing
// separators, the head is "/home/me/", the tail is "/d/e.txt" and the result is
// "/home/me/../d/e.txt".
CString CktToolTip::ShortenPath(const CString& path, const CString& separators, int leading, int trailing)
{
    const std::u16string units = CktToolTipDetail::Units(path);
    const std::u16string marks = CktToolTipDetail::Units(separators);
    std::u16string head;
    std::u16string rest = units;
    bool found = false;
    for (int step = 0; step < leading; ++step) {
        const size_t at = rest.find_first_of(marks);
        // Only the last step's result counts. That is enough: after a miss rest does not change,
        // so the later steps miss too, and a path with too few separators is returned whole.
        found = at != std::u16string::npos;
        if (found) {
            head += rest.substr(0, at + 1);
            rest = rest.substr(at + 1);
        }
    }
    if (!found)
        return path;
    std::u16string tail;
    // The search from the end starts again on the whole path, so head and tail may overlap; the
    // check below deals with that.
    rest = units;
    long last = -1;
    for (int step = 0; step < trailing; ++step) {
        const size_t at = rest.find_last_of(marks);
        last = at == std::u16string::npos ? -1 : static_cast<long>(at);
        if (at != std::u16string::npos) {
            tail = rest.substr(at) + tail;
            rest = rest.substr(0, at);
        }
    }
    // Nothing lies between the parts if the head reaches the start of the tail: "/a/b/c.txt" has a
    // head of 5 and a tail from 2, and stays whole. The comparison is signed so that -1, for too
    // few separators, also ends here.
    if (static_cast<long>(head.size()) >= last)
        return path;
    const std::u16string shortened = head + u".." + tail;
    CString result;
    result.Append(CString(shortened.data(), static_cast<unsigned long>(shortened.size())));
    return result;
}
