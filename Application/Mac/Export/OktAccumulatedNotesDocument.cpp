#include "OktAccumulatedNotesDocument.h"

#include "CString.h"
#include "CktCocoaTextUtilities.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktTopic.h"

#include <AppKit/TlPrintInfo.h>
#include <AppKit/TlPrintOperation.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

namespace OktAccumulatedNotesDocumentDetail {
const std::u16string kBlockSeparator = u"\n\n";

// Appends every run of the text with its attributes.
void AppendText(TlAttributedString& string, const TlAttributedString& text)
{
    for (size_t index = 0; index < text.GetLength();) {
        TlTextRange run;
        const TlTextAttributes& attributes = text.AttributesAtIndex(index, &run);
        string.Append(text.GetString().substr(run.location, run.length), attributes);
        index = run.End() > index ? run.End() : index + 1;
    }
}

// The text laid out at the width, and the first line of every page of that height.
struct PagedText {
    PangoLayout* layout = nullptr;
    std::vector<int> firstLines;
    std::vector<double> lineTops;

    PagedText(cairo_t* cr, const std::string& text, double width, double height)
    {
        layout = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_from_string("Helvetica 12");
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(layout, text.c_str(), -1);
        // A page takes the lines that fit below its first one.
        PangoLayoutIter* lines = pango_layout_get_iter(layout);
        double pageTop = 0.0;
        int index = 0;
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(lines, nullptr, &logical);
            const double top = static_cast<double>(logical.y) / PANGO_SCALE;
            const double bottom = static_cast<double>(logical.y + logical.height) / PANGO_SCALE;
            if (firstLines.empty() || (bottom - pageTop > height && index > firstLines.back())) {
                firstLines.push_back(index);
                pageTop = top;
            }
            lineTops.push_back(top);
            ++index;
        } while (pango_layout_iter_next_line(lines));
        pango_layout_iter_free(lines);
    }
    ~PagedText() { g_object_unref(layout); }
    PagedText(const PagedText&) = delete;
    PagedText& operator=(const PagedText&) = delete;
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

void OktAccumulatedNotesDocument::AddTopic(CktTopic* topic, CktView* /*view*/)
{
    using OktAccumulatedNotesDocumentDetail::AppendText;
    using OktAccumulatedNotesDocumentDetail::kBlockSeparator;
    if (topic == nullptr)
        return;
    if (m_string.GetLength() != 0)
        m_string.Append(kBlockSeparator, {});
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
    CString text;
    GetPlainText(text);
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(surface);
    const int pages = static_cast<int>(OktAccumulatedNotesDocumentDetail::PagedText(cr, text.GetUTF8(), width, height).firstLines.size());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pages;
}

bool OktAccumulatedNotesDocument::Print(const CString& pdfPath)
{
    using OktAccumulatedNotesDocumentDetail::PagedText;
    CString collected;
    GetPlainText(collected);
    const std::string text = collected.GetUTF8();
    TlPrintOperation::Pages pages;
    pages.count = [this](double width, double height) { return CountPages(width, height); };
    pages.draw = [&text](cairo_t* cr, int page, double width, double height) {
        const PagedText paged(cr, text, width, height);
        if (page < 0 || static_cast<size_t>(page) >= paged.firstLines.size())
            return;
        const int first = paged.firstLines[static_cast<size_t>(page)];
        const int end = static_cast<size_t>(page) + 1 < paged.firstLines.size() ? paged.firstLines[static_cast<size_t>(page) + 1]
                                                                                 : static_cast<int>(paged.lineTops.size());
        const double top = paged.lineTops[static_cast<size_t>(first)];
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (int line = first; line < end; ++line) {
            PangoLayoutLine* row = pango_layout_get_line_readonly(paged.layout, line);
            PangoRectangle logical;
            pango_layout_line_get_extents(row, nullptr, &logical);
            cairo_move_to(cr, static_cast<double>(logical.x) / PANGO_SCALE,
                          paged.lineTops[static_cast<size_t>(line)] - top - static_cast<double>(logical.y) / PANGO_SCALE);
            pango_cairo_show_layout_line(cr, row);
        }
        cairo_restore(cr);
    };
    const TlPrintInfo info;
    std::string error;
    if (pdfPath.IsEmpty()) {
        TlPrintInfo chosen = info;
        return TlPrintOperation::RunDialog(nullptr, "Notes", chosen, pages, error);
    }
    return TlPrintOperation::ExportPdf(pdfPath.GetUTF8(), "Notes", info, pages, error);
}
