/*
 * Keeps the notes of a topic as optional child elements plus an array of picture entries, and ties
 * the pictures to the text by notes URIs. MakeNotesUri writes a picture's slot number into its URI
 * and ParseNotesUri reads it back, so an entry must keep its slot as long as the text refers to
 * it. Clean-up after an edit takes three steps in order: mark all entries unused, mark those the
 * text still needs through UseNotesDataAndCreateUri, then remove the unused ones. Slots emptied
 * that way are handed out again by FindNextOpenDataIndex.
 */
#include "CktNotesGroupProperty.h"

#include "CktDataModelHost.h"
#include "CktDocumentChildren.h"
#include "CktImageDataProperty.h"
#include "CktNotesDataProperty.h"
#include "CktNotesInkDataProperty.h"
#include "CktNotesPermissionsProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktXmlByteArray.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

#include <string>

IMPLEMENT_XML_COMPLEX_CLASS(CktNotesGroupProperty, ThoughtLoomApplicationNamespaceUri, NotesGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktNotesGroupProperty)
    XML_DIRECT_NODE(m_notesXhtmlData, ThoughtLoomApplicationNamespaceUri, NotesXhtmlDataElementName)
    XML_DIRECT_NODE(m_notesData, ThoughtLoomApplicationNamespaceUri, NotesDataElementName)
    XML_DIRECT_NODE(m_notesInkData, ThoughtLoomApplicationNamespaceUri, NotesInkDataElementName)
    XML_DIRECT_NODE(m_notesPermissions, ThoughtLoomApplicationNamespaceUri, NotesPermissionsElementName)
END_XML_DIRECT_NODES()

namespace CktNotesGroupPropertyDetail {
constexpr char16_t NotesScheme[] = u"tlnotes://";
}

CktNotesGroupProperty::CktNotesGroupProperty() = default;

CktNotesGroupProperty::~CktNotesGroupProperty() = default;

CktNotesXhtmlDataProperty* CktNotesGroupProperty::GetNotesXhtmlDataProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_notesXhtmlData);
}

CktNotesInkDataProperty* CktNotesGroupProperty::GetNotesInkDataProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_notesInkData);
}

// Looks without making the child, so asking does not add an element to the document as
// GetNotesXhtmlDataProperty may.
CktNotesXhtmlDataProperty* CktNotesGroupProperty::FindNotesXhtmlDataProperty() const
{
    return m_notesXhtmlData.GetTypedElement();
}

CktNotesInkDataProperty* CktNotesGroupProperty::FindNotesInkDataProperty() const
{
    return m_notesInkData.GetTypedElement();
}

CktNotesPermissionsProperty* CktNotesGroupProperty::GetNotesPermissionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_notesPermissions);
}

uint32_t CktNotesGroupProperty::GetNotesDataPropertyCount() const
{
    return m_notesData.GetCount();
}

CktNotesDataProperty* CktNotesGroupProperty::GetNotesDataProperty(uint32_t index) const
{
    // The bounds test is needed because slot numbers parsed from a URI can lie far beyond the
    // array.
    return index < m_notesData.GetCount() ? m_notesData.GetTypedElementAt(index) : nullptr;
}

CString CktNotesGroupProperty::MakeNotesUri(uint32_t index, const CString& extension)
{
    CString uri(CktNotesGroupPropertyDetail::NotesScheme);
    uri += CString(std::to_string(index).c_str());
    uri += u'.';
    uri += extension;
    return uri;
}

bool CktNotesGroupProperty::ParseNotesUri(const CString& uri, uint32_t& index, CString& rest)
{
    const CString scheme(CktNotesGroupPropertyDetail::NotesScheme);
    const int schemeLength = scheme.GetLength();
    if (uri.GetLength() < schemeLength || uri.Left(static_cast<unsigned>(schemeLength)) != scheme)
        return false;
    const int dot = uri.Find(CString(u"."), schemeLength);
    if (dot < 0)
        return false;
    const int digits = dot - schemeLength;
    // Ten digits at most keep the 64-bit sum from overflowing. Refusing "01" but not "0" leaves
    // one spelling for each slot.
    if (digits < 1 || digits > 10 || (digits > 1 && uri.GetAt(schemeLength) == u'0'))
        return false;
    uint64_t value = 0;
    for (int at = schemeLength; at < dot; ++at) {
        const char16_t unit = uri.GetAt(at);
        if (unit < u'0' || unit > u'9')
            return false;
        value = value * 10 + static_cast<uint64_t>(unit - u'0');
    }
    // Ten digits can still exceed a signed 32-bit number, and LookupNotesDataAndGetExtension
    // returns the slot as an int: 2147483647 passes, 2147483648 does not.
    if (value > 0x7FFFFFFF)
        return false;
    index = static_cast<uint32_t>(value);
    rest = uri.Mid(static_cast<unsigned>(dot + 1));
    return true;
}

CString CktNotesGroupProperty::AddNotesDataAndCreateUri(const CktXmlByteArray& bytes, const CString& extension)
{
    CktNotesDataProperty* entry = CktNotesDataProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    // This may delete an emptied entry to free its slot, so it has to run before the new entry is
    // placed there.
    const uint32_t index = FindNextOpenDataIndex();
    m_notesData.SetTypedElementAt(index, entry);
    entry->SetData(bytes);
    entry->SetUsed(true);
    const CString uri = MakeNotesUri(entry->GetArrayIndex(), extension);
    entry->m_imageUri.SetValue(uri);
    return uri;
}

bool CktNotesGroupProperty::UseNotesDataAndCreateUri(uint32_t index, CString& uri)
{
    CktNotesDataProperty* entry = GetNotesDataProperty(index);
    if (entry == nullptr || entry->m_imageUri.IsNull())
        return false;
    entry->SetUsed(true);
    uri = entry->m_imageUri.GetValue();
    return true;
}

void CktNotesGroupProperty::MarkAllNotesDataUnused()
{
    for (uint32_t index = 0; index < m_notesData.GetCount(); ++index) {
        if (CktNotesDataProperty* entry = m_notesData.GetTypedElementAt(index))
            entry->SetUsed(false);
    }
}

// With slots 0 and 2 used and 1 unused, entry 1 is emptied but stays, so a URI naming slot 2 still
// finds its picture. Only when no entry is used can the whole array go.
void CktNotesGroupProperty::RemoveAllUnusedNotesData()
{
    bool anyUsed = false;
    for (uint32_t index = 0; index < m_notesData.GetCount(); ++index) {
        CktNotesDataProperty* entry = m_notesData.GetTypedElementAt(index);
        if (entry == nullptr)
            continue;
        if (entry->IsUsed())
            anyUsed = true;
        else
            entry->Empty();
    }
    if (!anyUsed)
        RemoveAllNotesData();
}

void CktNotesGroupProperty::RemoveAllNotesData()
{
    // Testing before decrementing lets the unsigned index count down to 0 and stop; a count of 0
    // skips the loop.
    for (uint32_t index = m_notesData.GetCount(); index-- > 0;) {
        if (CktNotesDataProperty* entry = m_notesData.GetTypedElementAt(index)) {
            entry->Empty();
            entry->Delete();
        }
    }
    m_notesData.RemoveAll();
}

// More than a search, since it deletes the emptied entry it finds. With slots 0 and 2 filled and 1
// emptied the answer is 1, and the array grows only when no slot is free.
uint32_t CktNotesGroupProperty::FindNextOpenDataIndex()
{
    const uint32_t count = m_notesData.GetCount();
    for (uint32_t index = 0; index < count; ++index) {
        CktNotesDataProperty* entry = m_notesData.GetTypedElementAt(index);
        if (entry == nullptr)
            return index;
        if (entry->IsEmpty()) {
            entry->Delete();
            return index;
        }
    }
    return count;
}

CktNotesDataProperty* CktNotesGroupProperty::LookupNotesDataProperty(const CString& uri) const
{
    uint32_t index = 0;
    CString rest;
    if (!ParseNotesUri(uri, index, rest))
        return nullptr;
    return GetNotesDataProperty(index);
}

bool CktNotesGroupProperty::LookupNotesDataAndGetExtension(const CString& uri, CktXmlByteArray& bytes, CString& extension,
                                                           int& index) const
{
    uint32_t slot = 0;
    CString rest;
    if (!ParseNotesUri(uri, slot, rest))
        return false;
    CktNotesDataProperty* entry = GetNotesDataProperty(slot);
    // An emptied entry still sits in its slot without bytes, so finding an entry is not enough.
    if (entry == nullptr || entry->IsDataNull())
        return false;
    bytes.Copy(entry->GetData());
    extension = rest;
    index = static_cast<int>(slot);
    return true;
}

bool CktNotesGroupProperty::HasAlternateImage(const CString& uri) const
{
    CktNotesDataProperty* entry = LookupNotesDataProperty(uri);
    return entry != nullptr && entry->HasAlternateImage(0);
}

CObject* CktNotesGroupProperty::GetAlternateImage(const CString& uri) const
{
    CktNotesDataProperty* entry = LookupNotesDataProperty(uri);
    CktImageDataProperty* image = entry != nullptr ? entry->GetAlternateImage(0, false) : nullptr;
    return image != nullptr ? image->GetImageObject(false) : nullptr;
}

void CktNotesGroupProperty::SetAlternateImage(const CString& uri, EktImageType type, CObject* image)
{
    CktNotesDataProperty* entry = LookupNotesDataProperty(uri);
    if (entry == nullptr)
        return;
    // Clearing comes before the null test, so passing no picture simply removes the renditions.
    entry->RemoveAllAlternateImages();
    if (image == nullptr)
        return;
    entry->GetAlternateImage(0, true)->SetImageObject(type, image, CString());
    delete image;
}

void CktNotesGroupProperty::RemoveAlternateImages(const CString& uri)
{
    if (CktNotesDataProperty* entry = LookupNotesDataProperty(uri))
        entry->RemoveAllAlternateImages();
}

bool CktNotesGroupProperty::IsNotesEmpty() const
{
    // The count includes holes and emptied entries, so notes whose pictures were merely emptied do
    // not pass as empty. RemoveAllNotesData clears the array and with it this obstacle.
    if (m_notesData.GetCount() != 0)
        return false;
    CktNotesXhtmlDataProperty* xhtml = m_notesXhtmlData.GetTypedElement();
    if (xhtml != nullptr && !xhtml->IsEmpty())
        return false;
    CktNotesInkDataProperty* ink = m_notesInkData.GetTypedElement();
    return ink == nullptr || ink->IsEmpty();
}

void CktNotesGroupProperty::OnBeforeReadElement(const CktXmlName&, bool& skip)
{
    CktDataModelHost* host = GetHost();
    // The flag is assigned in both cases, and without a host the children are read.
    skip = host != nullptr && host->IsReadingReducedDataModel();
}
