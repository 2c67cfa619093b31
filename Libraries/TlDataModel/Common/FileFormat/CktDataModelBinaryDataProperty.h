// A value property holding bytes (images, attachments, ink, the pictures of notes). In memory
// and in plain XML they are its "Base64" child. Written into an archive, each property moves
// its bytes into a part "bin/<GUID>.bin" of their own (".zencr" behind it when the document
// is encrypted) and the XML keeps a "Uri" child "tlarch://<part>" instead; afterwards the
// property holds its bytes again. Read from an archive, it fetches the bytes of the part its
// URI names.
#pragma once

#include "CktDataModelBinaryDataPropertyInternal.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlDirectElement.h"
#include "TlXmlClassStatics.h"

class CFile;
class CString;
class CktDataModelReadingWritingContext;
class CktXmlAnyUriSimpleElement;
class CktXmlBase64BinarySimpleElement;
class CktXmlByteArray;

class CktDataModelBinaryDataProperty : public CktDataModelValueProperty, public CktDataModelBinaryDataPropertyInternal {
    DECLARE_XML_COMPLEX_CLASS(CktDataModelBinaryDataProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    static const char16_t ArchiveSchemeName[];       // "tlarch"
    static const char16_t ColonSlashSlash[];         // "://"
    static const char16_t BinaryFileName[];          // "bin/"
    static const char16_t BinaryFileDotExtension[];  // ".bin"

    CktDataModelBinaryDataProperty();
    ~CktDataModelBinaryDataProperty() override;

    // No "Base64" element, or a null one; a "Uri" element alone holds no data.
    bool IsDataNull();
    // The bytes; a "Base64" element is made (and a "Uri" element deleted) when missing.
    const CktXmlByteArray& GetData();
    // Each is one change of the property; no bytes make the data null.
    void SetData(const CktXmlByteArray& bytes);
    void SetDataNull();

    // Takes the other's bytes, or drops the own ones when it has none, then its typed values.
    void SetFrom(CktDataModelValueProperty* other) override;
    // As SetFrom: bytes are never mixed, the last property merged wins.
    void MergeWith(CktDataModelValueProperty* other) override;

    // Makes the data null unless it is null already.
    virtual void Empty();
    // Takes every byte from the file's position to its end.
    void ReadFromFile(CFile* file) override;
    void WriteToFile(CFile* file) override;
    // "bin/" + a new GUID + ".bin" (+ ".zencr" when encrypted).
    virtual CString CreateUniqueFileName(bool encrypted);

    static CString MakeUriFromFileName(const CString& name);
    // The part name of a "tlarch://" URI, empty for any other URI (encrypted is then left
    // alone); encrypted tells whether ".zencr" occurs in the URI.
    static CString MakeFileNameFromUri(const CString& uri, bool& encrypted);
    // A name the property may look up in an archive: "bin/", a GUID in its text form, ".bin"
    // and optionally ".zencr", nothing else.
    static bool IsPartFileName(const CString& name);
    // The part names a read reference of this property may name: those of IsPartFileName.
    virtual bool IsReadablePartFileName(const CString& name);

    // The child that holds the bytes or the URI, made when missing; making one deletes the
    // other. Outside the change protocol.
    CktXmlBase64BinarySimpleElement* CreateBase64AndDeleteUri();
    CktXmlAnyUriSimpleElement* CreateUriAndDeleteBase64();
    CktXmlBase64BinarySimpleElement* GetBase64Element() const;
    CktXmlAnyUriSimpleElement* GetUriElement() const;

protected:
    // Like ReadFromFile, outside the change protocol.
    void ReadFromFileInternal(CFile* file);
    // IsPartFileName for another folder and extension.
    static bool IsPartFileNameIn(const CString& name, const CString& folder, const CString& extension);
    // Parks a copy of the bytes on the writing context's frame stack while the URI stands in
    // their place, and puts them back.
    void SaveBase64(CktXmlNodeWritingContext* context);
    void RestoreBase64(CktXmlNodeWritingContext* context);

    void OnBeforeWrite(CktXmlNodeWritingContext* context) override;
    void OnAfterWrite(CktXmlNodeWritingContext* context) override;
    // Reading from an archive, fetches the part the URI names; a URI that names no part of the
    // archive, or a part that cannot be read, is recorded as the storage's part failure.
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
    void OnBeforeDelete() override;

    CktXmlDirectElement<CktXmlBase64BinarySimpleElement> m_base64;
    CktXmlDirectElement<CktXmlAnyUriSimpleElement> m_uri;

private:
    // Puts back bytes still parked by a write that broke off before its end.
    void RecoverParkedBase64();
    void SetBase64Bytes(const CktXmlByteArray* bytes);
    // The other binary property's bytes, or none when it has none; anything else is left alone.
    void CopyDataFrom(CktDataModelValueProperty* other);

    bool m_saved = false;
    // The parked copy (also on the frame stack while the write runs); owned while saved.
    CktXmlByteArray* m_pParkedBytes = nullptr;
};
