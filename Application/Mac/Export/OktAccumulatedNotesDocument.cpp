#include "OktAccumulatedNotesDocument.h"

#include "CString.h"
#include "CktCocoaTextUtilities.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktTopic.h"

#include <AppKit/TlPrintInfo.h>
#include <AppKit/TlPrintOperation.h>
#include <AppKit/TlTextEngine.h>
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
            if (pages.empty() || bottom - pageTop > height) {
                pages.push_back(TlTextRange{line.characters.location, 0});
                pageTop = line.usedRect.y;
            }
            pages.back().length = line.characters.End() - pages.back().location;
        }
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
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_clip(cr);
        layout->Draw(cr, 0, 0);
        cairo_restore(cr);
    }
};

}  // namespace OktAccumulatedNotesDocumentDetail

OktAccumulatedNotesDocument::OktAccumulatedNotesDocument() = default;

OktAccumulatedNotesDocument::~OktAccumulatedNotesDocument() = default;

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
    if (m_string.GetLength() != 0)
        m_string.Append(kBlockSeparator, {});
    if (const std::optional<TlAttributedString> numbering = CktCocoaTextUtilities::CreateNumberingAttributedString(topic, view))
        AppendText(m_string, *numbering);
    AppendText(m_string, CktCocoaTextUtilities::CreateAttributedString(topic->GetTextProperty(), true));
    if (!HasNotes(topic))
        return;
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
    text = CString();
    text.Append(CString(units.data(), static_cast<unsigned long>(units.size())));
}

void OktAccumulatedNotesDocument::GetRTF(CString& rtf)
{
    rtf = CktCocoaTextUtilities::GetRTFString(m_string);
}

int OktAccumulatedNotesDocument::CountPages(double width, double height)
{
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
