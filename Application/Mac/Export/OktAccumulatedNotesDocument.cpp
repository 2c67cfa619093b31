/*
 * Gathers topics and their notes into one attributed string, m_string, and reads it back as plain
 * text, RTF or printed pages. AddTopic appends in call order and nothing removes text, so callers
 * add topics in the order they want and read afterwards. Notes come through m_notesSource, by
 * default a reader that turns the topic's stored notes into a rich-text model and that into an
 * attributed string. Counting and printing share PagedText, which cuts one tall layout into
 * character ranges and lays out a page's range anew when it is drawn.
 */
#include "OktAccumulatedNotesDocument.h"

#include "CString.h"
#include "CktCocoaTextUtilities.h"
#include "CktCppNotesViewController.h"
#include "CktNotesRichText.h"
#include "CktNotesXhtmlWriter.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktTopic.h"

#include <AppKit/TlPrintInfo.h>
#include <AppKit/TlPrintOperation.h>
#include <AppKit/TlTextEngine.h>
#include <ImageIO/CGImageDestination.h>
#include <ImageIO/CGImageSource.h>
#include <cairo.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace OktAccumulatedNotesDocumentDetail {
const std::u16string kBlockSeparator = u"\n\n";
// The height of the container the whole text is laid out in before it is cut into pages.
constexpr double kUnlimitedHeight = 1e9;

// Appends the characters of the range of the text with their attributes.
void AppendRange(TlAttributedString& string, const TlAttributedString& text, TlTextRange range)
{
    const size_t end = std::min(range.End(), text.GetLength());
    for (size_t index = range.location; index < end;) {
        TlTextRange run;
        const TlTextAttributes& attributes = text.AttributesAtIndex(index, &run);
        // A run may reach past the wanted range, hence the cut to end; at least one character is
        // taken, so an empty run cannot stall the loop. For the range 5 to 12 and runs ending at 9
        // and 20, the pieces are 5 to 9 and 9 to 12.
        const size_t runEnd = std::min(std::max(run.End(), index + 1), end);
        string.Append(text.GetString().substr(index, runEnd - index), attributes);
        index = runEnd;
    }
}

void AppendText(TlAttributedString& string, const TlAttributedString& text)
{
    AppendRange(string, text, TlTextRange{0, text.GetLength()});
}

// The text laid out at a width and cut into pages of a height: a page takes the whole lines
// that fit below its first one; a line taller than a page has a page of its own.
struct PagedText {
    // Held by reference: the string must outlive this object and stay unchanged, since pages
    // stores positions in it.
    const TlAttributedString& text;
    double width = 0.0;
    double height = 0.0;
    // The characters of each page.
    std::vector<TlTextRange> pages;

    PagedText(const TlAttributedString& collected, double pageWidth, double pageHeight)
        : text(collected), width(pageWidth), height(pageHeight)
    {
        const std::unique_ptr<TlTextLayout> layout = TlTextEngine::GetDefault().CreateLayout(text, width, kUnlimitedHeight);
        double pageTop = 0.0;
        for (const TlLineFragment& line : layout->GetLineFragments()) {
            const double bottom = line.usedRect.y + line.usedRect.height;
            // Heights are measured from the top of the page's first line. With a height of 100 and
            // lines ending at 40, 80 and 120, the third starts page two because 120 - 0 exceeds
            // 100. If its top is 80, a next line ending at 160 still fits, as 160 - 80 is below
            // 100.
            if (pages.empty() || bottom - pageTop > height) {
                pages.push_back(TlTextRange{line.characters.location, 0});
                pageTop = line.usedRect.y;
            }
            pages.back().length = line.characters.End() - pages.back().location;
        }
        // A layout without lines still gives one empty page, so the count is at least 1.
        if (pages.empty())
            pages.push_back(TlTextRange{});
    }

    int GetPageCount() const { return static_cast<int>(pages.size()); }

    // Only the page's own lines go onto it, laid out anew from its first line.
    void DrawPage(cairo_t* cr, int page) const
    {
        if (page < 0 || page >= GetPageCount())
            return;
        TlAttributedString lines;
        AppendRange(lines, text, pages[static_cast<size_t>(page)]);
        const std::unique_ptr<TlTextLayout> layout = TlTextEngine::GetDefault().CreateLayout(lines, width, kUnlimitedHeight);
        // The clip keeps the drawing inside the page area; save and restore keep it from affecting
        // later drawing on the context.
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_clip(cr);
        layout->Draw(cr, 0, 0);
        cairo_restore(cr);
    }
};

// A picture of the notes as a PNG attachment of its size in pixels; none when it does not decode.
std::shared_ptr<const TlTextAttachment> MakeAttachment(const CktNotesPicture& picture)
{
    // The source and the image are owned here and must be released on the way out, also when
    // decoding fails.
    CGImageSourceRef source = CGImageSourceCreateWithBytes(picture.bytes.data(), picture.bytes.size());
    if (source == nullptr)
        return nullptr;
    const char* type = CGImageSourceGetType(source);
    CGImageRef image = CGImageSourceCreateImageAtIndex(source, 0);
    std::shared_ptr<TlTextAttachment> attachment;
    if (image != nullptr) {
        attachment = std::make_shared<TlTextAttachment>();
        attachment->width = static_cast<double>(CGImageGetWidth(image));
        attachment->height = static_cast<double>(CGImageGetHeight(image));
        attachment->fileName = "Picture.png";
        std::vector<uint8_t> png;
        // PNG bytes are kept as they are and other formats are encoded anew; a failed encoding
        // gives no attachment.
        if (type != nullptr && std::string(type) == kUTTypePNG)
            attachment->pngData.assign(picture.bytes.begin(), picture.bytes.end());
        else if (CGImageDestinationEncode(image, kUTTypePNG, 72.0f, 72.0f, png))
            attachment->pngData.assign(png.begin(), png.end());
        else
            attachment.reset();
        CGImageRelease(image);
    }
    CGImageSourceRelease(source);
    return attachment;
}

TlTextAttributes MakeAttributes(const CktNotesTextFormat& format, const TlParagraphStyle& paragraph)
{
    TlTextAttributes attributes;
    // A size of zero or less becomes the default size. An unknown family falls back to the default
    // family and then to the system font, so a font is there before the traits are applied.
    const float size = format.size > 0.0 ? static_cast<float>(format.size) : static_cast<float>(CktNotesXhtmlWriter::kDefaultSize);
    std::optional<TlFont> font = TlFont::WithName(format.family.empty() ? CktNotesXhtmlWriter::kDefaultFamily : format.family, size);
    if (!font)
        font = TlFont::WithName(CktNotesXhtmlWriter::kDefaultFamily, size);
    if (!font)
        font = TlFont::SystemFont(size);
    if (format.bold)
        font = font->ConvertToHaveTrait(TlFont::kBoldTrait);
    if (format.italic)
        font = font->ConvertToHaveTrait(TlFont::kItalicTrait);
    attributes.font = font;
    if (format.hasColor) {
        // The colour is packed with red in the highest of three bytes: 0xFF8000 gives red 1.0,
        // green 128 / 255, about 0.5, and blue 0.0.
        attributes.foregroundColor = TlTextColor{((format.color >> 16) & 0xFFu) / 255.0, ((format.color >> 8) & 0xFFu) / 255.0,
                                                 (format.color & 0xFFu) / 255.0, 1.0};
    }
    if (format.underline)
        attributes.underlineStyle = 1;
    attributes.paragraphStyle = paragraph;
    return attributes;
}

std::u16string ToUtf16(const std::string& text)
{
    const CString string(text.c_str());
    const char16_t* units = string.GetUTF16Ptr();
    return std::u16string(units, units + string.GetLength());
}

}  // namespace OktAccumulatedNotesDocumentDetail

OktAccumulatedNotesDocument::OktAccumulatedNotesDocument() : m_notesSource(&CreateNotesAttributedString)
{
}

std::optional<TlAttributedString> OktAccumulatedNotesDocument::CreateNotesAttributedString(CktTopic* topic)
{
    if (!HasNotes(topic))
        return std::nullopt;
    CktNotesXhtmlReader::ImageMap imageMap;
    bool editable = true;
    return CreateAttributedString(CktCppNotesViewController::ReadTopicNotes(topic, imageMap, editable));
}

TlAttributedString OktAccumulatedNotesDocument::CreateAttributedString(const CktNotesRichText& notes)
{
    using namespace OktAccumulatedNotesDocumentDetail;
    // Indexed by the paragraph's alignment number, so the order matters; a number outside 0 to 3
    // leaves the style's default.
    static const TlTextAlignment kAlignments[] = {TlTextAlignment::Left, TlTextAlignment::Right, TlTextAlignment::Center,
                                                  TlTextAlignment::Justified};
    TlAttributedString string;
    // Runs name pictures by index, so a picture that does not decode keeps an empty place here
    // instead of shifting the later ones.
    std::vector<std::shared_ptr<const TlTextAttachment>> attachments(notes.pictures.size());
    for (size_t index = 0; index < notes.pictures.size(); ++index)
        attachments[index] = MakeAttachment(notes.pictures[index]);
    for (size_t index = 0; index < notes.paragraphs.size(); ++index) {
        const CktNotesParagraph& paragraph = notes.paragraphs[index];
        TlParagraphStyle style;
        if (paragraph.alignment >= 0 && paragraph.alignment < 4)
            style.alignment = kAlignments[paragraph.alignment];
        // The bullet takes the format of the paragraph's first run, or the default format when the
        // paragraph has no runs.
        const CktNotesTextFormat firstFormat = paragraph.runs.empty() ? CktNotesTextFormat() : paragraph.runs.front().format;
        if (paragraph.bullet)
            string.Append(u"\u2022\t", MakeAttributes(firstFormat, style));
        for (const CktNotesRun& run : paragraph.runs) {
            if (run.picture >= 0) {
                const auto picture = static_cast<size_t>(run.picture);
                // A run whose index is past the list or whose picture did not decode is left out;
                // the paragraph's other runs still follow.
                if (picture >= attachments.size() || attachments[picture] == nullptr)
                    continue;
                TlTextAttributes attributes;
                attributes.attachment = attachments[picture];
                string.Append(std::u16string(1, kTlAttachmentCharacter), attributes);
            } else if (!run.text.empty()) {
                string.Append(ToUtf16(run.text), MakeAttributes(run.format, style));
            }
        }
        // Line ends go between paragraphs only, so three paragraphs give two. The last has none,
        // which leaves the spacing to the next block to AddTopic.
        if (index + 1 < notes.paragraphs.size())
            string.Append(u"\n", MakeAttributes(paragraph.runs.empty() ? firstFormat : paragraph.runs.back().format, style));
    }
    return string;
}

OktAccumulatedNotesDocument::~OktAccumulatedNotesDocument() = default;

// A null at any step from the topic to its XHTML property counts as no notes. The print command
// picks its topics with this same test.
bool OktAccumulatedNotesDocument::HasNotes(CktTopic* topic)
{
    CktNotesGroupProperty* notes = topic != nullptr ? topic->FindNotesGroupProperty() : nullptr;
    CktNotesXhtmlDataProperty* xhtml = notes != nullptr ? notes->GetNotesXhtmlDataProperty() : nullptr;
    return xhtml != nullptr && !xhtml->IsEmpty();
}

void OktAccumulatedNotesDocument::AddTopic(CktTopic* topic, CktView* view)
{
    using OktAccumulatedNotesDocumentDetail::AppendText;
    using OktAccumulatedNotesDocumentDetail::kBlockSeparator;
    if (topic == nullptr)
        return;
    // The separator goes ahead of a block, so the first block has none before it. Topic "A" with
    // the notes "n", then topic "B", gives A, n and B with two line ends between neighbours.
    if (m_string.GetLength() != 0)
        m_string.Append(kBlockSeparator, {});
    if (const std::optional<TlAttributedString> numbering = CktCocoaTextUtilities::CreateNumberingAttributedString(topic, view))
        AppendText(m_string, *numbering);
    AppendText(m_string, CktCocoaTextUtilities::CreateAttributedString(topic->GetTextProperty(), true));
    if (!HasNotes(topic))
        return;
    // Appended before the source is asked, so it is there even when the source returns none.
    m_string.Append(kBlockSeparator, {});
    if (!m_notesSource)
        return;
    if (const std::optional<TlAttributedString> notes = m_notesSource(topic))
        AppendText(m_string, *notes);
}

bool OktAccumulatedNotesDocument::IsEmpty()
{
    return m_string.GetLength() == 0;
}

void OktAccumulatedNotesDocument::GetPlainText(CString& text)
{
    // The borrowing constructor does not copy; appending does.
    const std::u16string& units = m_string.GetString();
    // Emptied first, since Append would otherwise add to what the caller's string already held.
    text = CString();
    text.Append(CString(units.data(), static_cast<unsigned long>(units.size())));
}

void OktAccumulatedNotesDocument::GetRTF(CString& rtf)
{
    rtf = CktCocoaTextUtilities::GetRTFString(m_string);
}

int OktAccumulatedNotesDocument::CountPages(double width, double height)
{
    // Lays out the whole text on each call; Print keeps its layout between calls instead.
    return OktAccumulatedNotesDocumentDetail::PagedText(m_string, width, height).GetPageCount();
}

bool OktAccumulatedNotesDocument::Print(const CString& pdfPath)
{
    using OktAccumulatedNotesDocumentDetail::PagedText;
    // The dialog counts the pages once and then draws them: the layout is made again only when
    // the printable area changes.
    std::unique_ptr<PagedText> paged;
    auto pagesFor = [this, &paged](double width, double height) -> const PagedText& {
        if (!paged || paged->width != width || paged->height != height)
            paged = std::make_unique<PagedText>(m_string, width, height);
        return *paged;
    };
    TlPrintOperation::Pages pages;
    // Both callbacks refer to locals of this method, so they are valid only until it returns.
    pages.count = [&pagesFor](double width, double height) { return pagesFor(width, height).GetPageCount(); };
    pages.draw = [&pagesFor](cairo_t* cr, int page, double width, double height) { pagesFor(width, height).DrawPage(cr, page); };
    const TlPrintInfo info;
    std::string error;
    if (pdfPath.IsEmpty()) {
        TlPrintInfo chosen = info;
        return TlPrintOperation::RunDialog(nullptr, "Notes", chosen, pages, error);
    }
    return TlPrintOperation::ExportPdf(pdfPath.GetUTF8(), "Notes", info, pages, error);
}
