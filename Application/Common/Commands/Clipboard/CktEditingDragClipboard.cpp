/*
 * Answers what a drag carries by reading its pasteboard through a clipboard of its own. The
 * constructor opens the clip and stores its format and kind bits, which the Has methods and
 * GetLibraryKind then test; the destructor closes it. The remaining calls are passed on to the
 * clipboard.
 */
#include "CktEditingDragClipboard.h"

#include "CString.h"
#include "CktClipboard.h"
#include "CktDataObject.h"
#include "CktDataSource.h"
#include "CktDragView.h"

// Both enums must give a move the same number, so that an effect can pass between them
// unconverted; a difference stops the build.
static_assert(CktDragClipboard::kDropEffectMove == CktDragView::kDropEffectMove);

CktEditingDragClipboard::CktEditingDragClipboard(CktDocument* document, CktDataSource* drag)
    : m_reader(std::make_unique<CktDataObject>())
{
    m_reader->Attach(drag->GetPasteboard());
    m_clipboard = std::make_unique<CktClipboard>(document, m_reader.get());
    // Open while the drag lasts: the clip is read once.
    m_clipboard->BeginRead(0);
    m_formats = m_clipboard->GetAvailableFormats(&m_kind, nullptr, nullptr, true);
}

CktEditingDragClipboard::~CktEditingDragClipboard()
{
    // Closes the read begun in the constructor. The clipboard is declared after the reader it
    // uses, so it is destroyed first.
    m_clipboard->EndRead();
}

std::vector<CktId> CktEditingDragClipboard::GetTrustedSourceIds() const
{
    return m_clipboard->GetTrustedSourceIds();
}

bool CktEditingDragClipboard::HasMapObjects() const
{
    return (m_formats & CktClipboard::FormatInternal) != 0;
}

bool CktEditingDragClipboard::HasMarkers() const
{
    return (m_kind & 0x7) != 0 && m_clipboard->HoldsMarkers();
}

bool CktEditingDragClipboard::HasForeignLink()
{
    // A link text that contains "#xpointer" does not count as foreign.
    return (m_formats & CktClipboard::FormatLinks) != 0 && m_clipboard->GetLinkText().Find(CString("#xpointer")) < 0;
}

uint32_t CktEditingDragClipboard::GetLibraryKind() const
{
    if ((m_formats & CktClipboard::FormatInternal) == 0 || (m_formats & CktClipboard::FormatLinks) == 0 ||
        m_clipboard->GetLinkText().Find(CString("#xpointer")) >= 0)
        return 0;
    // By folder kind: 1 images, 2 background images, 3 icons, 4 shapes, 5 map parts.
    static const uint32_t kinds[] = {0, 1, 3, 4, 5, 2};
    // The first line that lies in a library folder decides, and later lines are not looked at.
    // Folder kinds 1 to 5 come out as 1, 3, 4, 5 and 2.
    for (const CString& path : m_clipboard->GetLinkLines()) {
        const uint32_t folder = CktClipboard::GetLibraryFolderKindOfFile(path);
        if (folder >= 1 && folder <= 5)
            return kinds[folder];
    }
    return 0;
}

bool CktEditingDragClipboard::HasPicturesOnly() const
{
    // Pictures alone, never beside text.
    const bool pictures = (m_formats & CktClipboard::FormatPdf) != 0 || (m_kind & 0x70000) != 0;
    return pictures && (m_formats & (CktClipboard::FormatText | CktClipboard::FormatRtf | CktClipboard::FormatFive)) == 0;
}

bool CktEditingDragClipboard::CanPaste()
{
    return m_clipboard->CanPaste();
}

bool CktEditingDragClipboard::CanPasteOntoObject()
{
    return m_clipboard->CanPasteOntoObject();
}

void CktEditingDragClipboard::SetDropEffect(uint32_t effect)
{
    m_clipboard->SetDropEffect(effect);
}
