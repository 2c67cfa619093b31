// "NotesGroup": the notes of a topic: the XHTML text, the pictures it embeds (slot i addressed
// as "tlnotes://i.<extension>"), the ink drawn in the notes and the read-only flag.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"

#include <cstdint>

enum EktImageType : int32_t;

class CObject;
class CString;
class CktNotesDataProperty;
class CktNotesInkDataProperty;
class CktNotesPermissionsProperty;
class CktNotesXhtmlDataProperty;
class CktXmlByteArray;

class CktNotesGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktNotesGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktNotesGroupProperty();
    ~CktNotesGroupProperty() override;

    CktNotesXhtmlDataProperty* GetNotesXhtmlDataProperty();
    CktNotesInkDataProperty* GetNotesInkDataProperty();
    CktNotesPermissionsProperty* GetNotesPermissionsProperty();
    // Null when absent.
    CktNotesXhtmlDataProperty* FindNotesXhtmlDataProperty() const;
    CktNotesInkDataProperty* FindNotesInkDataProperty() const;

    // Holes and emptied entries included.
    uint32_t GetNotesDataPropertyCount() const;
    // Null beyond the count and for a hole.
    CktNotesDataProperty* GetNotesDataProperty(uint32_t index) const;

    // Puts the bytes in the lowest free slot and answers the entry's URI.
    CString AddNotesDataAndCreateUri(const CktXmlByteArray& bytes, const CString& extension);
    // Marks the entry of the slot used and gives its URI; false, uri untouched, for a slot
    // without an entry or an entry without a URI.
    bool UseNotesDataAndCreateUri(uint32_t index, CString& uri);
    void MarkAllNotesDataUnused();
    // Empties the unused entries when any entry is used, else deletes every entry.
    void RemoveAllUnusedNotesData();
    void RemoveAllNotesData();
    // The first hole or emptied slot (an emptied entry there is deleted), else the count.
    uint32_t FindNextOpenDataIndex();

    // The entry a notes URI names; null for a malformed URI, a slot beyond the count or a hole.
    CktNotesDataProperty* LookupNotesDataProperty(const CString& uri) const;
    // The entry's bytes, the URI's extension (all after the first dot) and the slot; false,
    // outputs untouched, unless the URI names an entry with bytes.
    bool LookupNotesDataAndGetExtension(const CString& uri, CktXmlByteArray& bytes, CString& extension, int& index) const;

    // The second rendition (index 0 of the alternate images) of the entry a notes URI names.
    bool HasAlternateImage(const CString& uri) const;
    // Its picture object, owned by the image data; null when none can be made.
    CObject* GetAlternateImage(const CString& uri) const;
    // Replaces the entry's renditions by the picture (none when null) and deletes the picture;
    // for a URI that names no entry nothing happens and the picture stays the caller's.
    void SetAlternateImage(const CString& uri, EktImageType type, CObject* image);
    void RemoveAlternateImages(const CString& uri);

    // No entries, and the XHTML and ink absent or empty.
    bool IsNotesEmpty() const;

    // "tlnotes://" + index + "." + extension.
    static CString MakeNotesUri(uint32_t index, const CString& extension);
    // Only the form MakeNotesUri writes is accepted: decimal digits without sign or leading
    // zero, then a dot; rest receives all after that dot.
    static bool ParseNotesUri(const CString& uri, uint32_t& index, CString& rest);

protected:
    // A reduced data model reads the notes without their children.
    void OnBeforeReadElement(const CktXmlName& name, bool& skip) override;

    CktXmlDirectElement<CktNotesXhtmlDataProperty> m_notesXhtmlData;
    CktXmlDirectElementArray<CktNotesDataProperty> m_notesData;
    CktXmlDirectElement<CktNotesInkDataProperty> m_notesInkData;
    CktXmlDirectElement<CktNotesPermissionsProperty> m_notesPermissions;
};
