#include "OktAccumulatedNotesDocument.h"

#include "CString.h"
#include "CktCocoaTextUtilities.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktTopic.h"

#include <string>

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
