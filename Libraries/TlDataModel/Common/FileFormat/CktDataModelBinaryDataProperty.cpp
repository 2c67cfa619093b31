/*
 * Keeps a property's bytes in a Base64 child and swaps that child for an archive reference while a
 * document is being written. OnBeforeWrite streams the bytes into a new part, parks a copy and
 * puts a Uri child in place; OnAfterWrite reverses the swap, and OnAfterRead turns a stored
 * reference back into bytes. The parked copy and its flag are shared by the write hooks and the
 * data accessors, which first recover bytes left behind by an interrupted write. The public
 * setters run the change notifications, whereas the write hooks replace the children directly.
 */
#include "CktDataModelBinaryDataProperty.h"

#include "CString.h"
#include "CktCryptoFile.h"
#include "CktDataModelReadingWritingContext.h"
#include "CktGuid.h"
#include "CktXmlAnyUriSimpleElement.h"
#include "CktXmlBase64BinarySimpleElement.h"
#include "CktXmlByteArray.h"
#include "CktXmlNodeReadingContext.h"
#include "CktXmlNodeWritingContext.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktZipArchive.h"
#include "CktZipFile.h"
#include "TlDataModelVocabulary.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_XML_COMPLEX_CLASS(CktDataModelBinaryDataProperty, ThoughtLoomCoreNamespaceUri,
                            BinaryDataTypeName)

BEGIN_XML_DIRECT_NODES(CktDataModelBinaryDataProperty)
    XML_DIRECT_NODE(m_base64, ThoughtLoomCoreNamespaceUri, Base64ElementName)
    XML_DIRECT_NODE(m_uri, ThoughtLoomCoreNamespaceUri, UriElementName)
END_XML_DIRECT_NODES()

const char16_t CktDataModelBinaryDataProperty::ArchiveSchemeName[] = u"tlarch";
const char16_t CktDataModelBinaryDataProperty::ColonSlashSlash[] = u"://";
// The names made for new parts and the names accepted on reading are both built from this folder
// and the extension below. Changing either makes OnAfterRead reject the parts of documents already
// saved.
const char16_t CktDataModelBinaryDataProperty::BinaryFileName[] = u"bin/";
const char16_t CktDataModelBinaryDataProperty::BinaryFileDotExtension[] = u".bin";

namespace {

// The reading-writing context of the document storage, when the operation carries one.
CktDataModelReadingWritingContext* CktBinaryDataReadingWritingContext(CObject* object)
{
    // Gives null both for no object and for a context of another kind, so the hooks treat either
    // case as an operation without an archive.
    if (object == nullptr || !object->IsKindOf(&CktDataModelReadingWritingContext::classCktDataModelReadingWritingContext))
        return nullptr;
    return static_cast<CktDataModelReadingWritingContext*>(object);
}

// Every byte from the file's position to its end. The file's length is only a hint: a part is
// read until its stream ends, so that the stream's own checks (size, CRC, authentication) run
// whatever size it declares.
void CktBinaryDataReadRemainingBytes(CFile* file, CktXmlByteArray& bytes)
{
    const uint64_t length = file->GetLength();
    const uint64_t position = file->GetPosition();
    // A position at or past the reported end gives 0 instead of wrapping the unsigned difference;
    // the loop then starts with the one-byte probe.
    uint64_t expected = length > position ? length - position : 0;
    constexpr uint64_t chunk = 0x10000;
    bytes.RemoveAll();
    for (;;) {
        // Past the expected end, one byte asks the stream whether it has really ended.
        const unsigned wanted = static_cast<unsigned>(expected == 0 ? 1 : std::min(expected, chunk));
        const size_t count = bytes.GetCount();
        // The array grows by the requested size before the read and is cut back to what arrived,
        // so a short read leaves no padding and the final empty read removes its own spare byte.
        bytes.SetCount(count + wanted);
        const unsigned read = file->Read(bytes.GetData() + count, wanted);
        bytes.SetCount(count + read);
        if (read == 0)
            break;
        // With 100000 bytes left the requests are 65536, 34464 and then 1, which returns nothing
        // and ends the loop. If the probe does deliver a byte, the file is longer than it said and
        // requests of up to 65536 bytes resume.
        expected = expected > read ? expected - read : (expected == 0 ? chunk : 0);
    }
}

bool CktBinaryDataIsHexDigit(char16_t unit)
{
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'F') || (unit >= u'a' && unit <= u'f');
}

}  // namespace

CktDataModelBinaryDataProperty::CktDataModelBinaryDataProperty() = default;

CktDataModelBinaryDataProperty::~CktDataModelBinaryDataProperty()
{
    // Still set only when a write never finished and nothing recovered the bytes since; otherwise
    // null, where delete does nothing.
    delete m_pParkedBytes;
}

// Data.

bool CktDataModelBinaryDataProperty::IsDataNull()
{
    RecoverParkedBase64();
    const CktXmlBase64BinarySimpleElement* base64 = GetBase64Element();
    return base64 == nullptr || base64->IsNull();
}

// Not a pure read: a property without a Base64 child gets a null one and loses its Uri child. The
// reference is to the child's value, so do not keep it across a change of the property.
const CktXmlByteArray& CktDataModelBinaryDataProperty::GetData()
{
    RecoverParkedBase64();
    return CreateBase64AndDeleteUri()->GetValue();
}

// Replaces the bytes without change notifications, for callers that send them themselves or only
// put earlier bytes back. Null and empty input both end as a null element, so a zero-length file
// and absent data cannot be told apart afterwards.
void CktDataModelBinaryDataProperty::SetBase64Bytes(const CktXmlByteArray* bytes)
{
    CktXmlBase64BinarySimpleElement* base64 = CreateBase64AndDeleteUri();
    if (bytes == nullptr || bytes->IsEmpty())
        base64->SetNull(true);
    else
        base64->SetValue(*bytes);
}

void CktDataModelBinaryDataProperty::SetData(const CktXmlByteArray& bytes)
{
    // Parked bytes have to come back before the new ones are stored. With m_saved still set, the
    // next accessor call would overwrite the new value with the old copy.
    RecoverParkedBase64();
    BeforeValuePropertyModified();
    SetBase64Bytes(&bytes);
    AfterValuePropertyModified();
}

void CktDataModelBinaryDataProperty::SetDataNull()
{
    RecoverParkedBase64();
    BeforeValuePropertyModified();
    SetBase64Bytes(nullptr);
    AfterValuePropertyModified();
}

void CktDataModelBinaryDataProperty::Empty()
{
    // The test keeps a property that is already null from announcing a change.
    if (!IsDataNull())
        SetDataNull();
}

void CktDataModelBinaryDataProperty::ReadFromFile(CFile* file)
{
    // The stream is read to its end into a local array first, so a read that throws leaves the
    // current bytes untouched.
    CktXmlByteArray bytes;
    CktBinaryDataReadRemainingBytes(file, bytes);
    SetData(bytes);
}

void CktDataModelBinaryDataProperty::ReadFromFileInternal(CFile* file)
{
    CktXmlByteArray bytes;
    CktBinaryDataReadRemainingBytes(file, bytes);
    SetBase64Bytes(&bytes);
}

void CktDataModelBinaryDataProperty::WriteToFile(CFile* file)
{
    const CktXmlByteArray& bytes = GetData();
    const unsigned char* data = bytes.GetData();
    size_t remaining = bytes.GetCount();
    // Write takes an unsigned count while the array size is a size_t, so large data goes out in
    // pieces of at most 1 GiB: 2.5 GiB becomes writes of 1, 1 and 0.5 GiB. Empty data writes
    // nothing.
    constexpr size_t chunk = 0x40000000;
    while (remaining != 0) {
        const size_t count = std::min(remaining, chunk);
        file->Write(data, static_cast<unsigned>(count));
        data += count;
        remaining -= count;
    }
}

void CktDataModelBinaryDataProperty::CopyDataFrom(CktDataModelValueProperty* other)
{
    if (other == nullptr || other == this || !other->IsKindOf(&classCktDataModelBinaryDataProperty))
        return;
    auto* source = static_cast<CktDataModelBinaryDataProperty*>(other);
    // A source without data clears the bytes here too, but only when there are some, so copying
    // nothing onto nothing announces no change.
    if (!source->IsDataNull())
        SetData(source->GetData());
    else if (!IsDataNull())
        SetDataNull();
}

void CktDataModelBinaryDataProperty::SetFrom(CktDataModelValueProperty* other)
{
    CopyDataFrom(other);
    CktDataModelValueProperty::SetFrom(other);
}

void CktDataModelBinaryDataProperty::MergeWith(CktDataModelValueProperty* other)
{
    CopyDataFrom(other);
    CktDataModelValueProperty::MergeWith(other);
}

// The two children.

CktXmlBase64BinarySimpleElement* CktDataModelBinaryDataProperty::GetBase64Element() const
{
    return m_base64.GetTypedElement();
}

CktXmlAnyUriSimpleElement* CktDataModelBinaryDataProperty::GetUriElement() const
{
    return m_uri.GetTypedElement();
}

CktXmlBase64BinarySimpleElement* CktDataModelBinaryDataProperty::CreateBase64AndDeleteUri()
{
    // An existing child is returned with its value as it is, and the other child is then not
    // looked at.
    if (CktXmlBase64BinarySimpleElement* base64 = GetBase64Element())
        return base64;
    auto* base64 = CktXmlBase64BinarySimpleElement::New(GetContext());
    base64->SetNull(true);
    m_base64.SetTypedElement(base64);
    if (CktXmlAnyUriSimpleElement* uri = GetUriElement())
        uri->Delete();
    return base64;
}

// Deleting the Base64 child here discards its bytes, which is why OnBeforeWrite parks a copy
// before calling this.
CktXmlAnyUriSimpleElement* CktDataModelBinaryDataProperty::CreateUriAndDeleteBase64()
{
    if (CktXmlAnyUriSimpleElement* uri = GetUriElement())
        return uri;
    auto* uri = CktXmlAnyUriSimpleElement::New(GetContext());
    uri->SetNull(true);
    m_uri.SetTypedElement(uri);
    if (CktXmlBase64BinarySimpleElement* base64 = GetBase64Element())
        base64->Delete();
    return uri;
}

// Part names.

CString CktDataModelBinaryDataProperty::CreateUniqueFileName(bool encrypted)
{
    // Gives 44 characters, or 50 with the encrypted suffix. IsPartFileNameIn accepts exactly these
    // lengths, so the two have to change together.
    CString name = CString(BinaryFileName) + CktGuid::GuidToString(CktGuid::CreateGuid()) + CString(BinaryFileDotExtension);
    if (encrypted)
        name += CString(DocumentExtensionZipEncryptedSuffix);
    return name;
}

CString CktDataModelBinaryDataProperty::MakeUriFromFileName(const CString& name)
{
    return CString(ArchiveSchemeName) + CString(ColonSlashSlash) + name;
}

CString CktDataModelBinaryDataProperty::MakeFileNameFromUri(const CString& uri, bool& encrypted)
{
    const CString prefix = CString(ArchiveSchemeName) + CString(ColonSlashSlash);
    const int prefixLength = prefix.GetLength();
    if (uri.GetLength() < prefixLength || uri.Left(static_cast<unsigned>(prefixLength)) != prefix)
        return CString();
    encrypted = uri.Find(CString(DocumentExtensionZipEncryptedSuffix)) >= 0;
    return uri.Mid(static_cast<unsigned>(prefixLength));
}

bool CktDataModelBinaryDataProperty::IsPartFileName(const CString& name)
{
    return IsPartFileNameIn(name, CString(BinaryFileName), CString(BinaryFileDotExtension));
}

bool CktDataModelBinaryDataProperty::IsPartFileNameIn(const CString& name, const CString& folder, const CString& extension)
{
    const CString encryptedSuffix(DocumentExtensionZipEncryptedSuffix);
    constexpr int guidLength = 36;
    // For "bin/" and ".bin" the accepted lengths are 4 + 36 + 4 = 44 and, with ".zencr", 50.
    // Settling the length first also keeps the indexing below inside the name.
    const int plainLength = folder.GetLength() + guidLength + extension.GetLength();
    const int length = name.GetLength();
    if (length != plainLength && length != plainLength + encryptedSuffix.GetLength())
        return false;
    if (name.Left(static_cast<unsigned>(folder.GetLength())) != folder)
        return false;
    for (int i = 0; i < guidLength; ++i) {
        const char16_t unit = name[folder.GetLength() + i];
        // Dashes at 8, 13, 18 and 23 split the 36 characters into groups of 8, 4, 4, 4 and 12; the
        // other positions take hex digits of either case.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? unit != u'-' : !CktBinaryDataIsHexDigit(unit))
            return false;
    }
    const int extensionStart = folder.GetLength() + guidLength;
    if (name.Mid(static_cast<unsigned>(extensionStart), static_cast<unsigned>(extension.GetLength())) != extension)
        return false;
    return length == plainLength || name.Mid(static_cast<unsigned>(plainLength)) == encryptedSuffix;
}

// Virtual so that a derived property can accept other names, for example through IsPartFileNameIn
// with its own folder. OnAfterRead asks this method, not IsPartFileName.
bool CktDataModelBinaryDataProperty::IsReadablePartFileName(const CString& name)
{
    return IsPartFileName(name);
}

// Parking the bytes while a write runs.

void CktDataModelBinaryDataProperty::SaveBase64(CktXmlNodeWritingContext* context)
{
    auto* bytes = new CktXmlByteArray();
    if (const CktXmlBase64BinarySimpleElement* base64 = GetBase64Element())
        bytes->Copy(base64->GetValue());
    context->PushWritingFrameObject(bytes);
    m_pParkedBytes = bytes;
    m_saved = true;
}

void CktDataModelBinaryDataProperty::RestoreBase64(CktXmlNodeWritingContext* context)
{
    // A property that had only a Uri child when the write began pushed nothing, so popping for it
    // would take the frame of another property.
    if (!m_saved)
        return;
    // The frame stack pairs this pop with the push of the same property.
    context->PopWritingFrameObject();
    CktXmlByteArray* bytes = m_pParkedBytes;
    m_pParkedBytes = nullptr;
    m_saved = false;
    SetBase64Bytes(bytes);
    delete bytes;
}

void CktDataModelBinaryDataProperty::RecoverParkedBase64()
{
    // Only a write that broke off between its two hooks leaves the bytes parked: they come
    // back before the property is used again, instead of being lost with the write.
    if (!m_saved)
        return;
    // The fields are cleared before the bytes go back, so the same copy cannot be restored or
    // deleted a second time.
    CktXmlByteArray* bytes = m_pParkedBytes;
    m_pParkedBytes = nullptr;
    m_saved = false;
    SetBase64Bytes(bytes);
    delete bytes;
}

// Reading and writing.

void CktDataModelBinaryDataProperty::OnBeforeWrite(CktXmlNodeWritingContext* context)
{
    RecoverParkedBase64();
    CktDataModelReadingWritingContext* storage =
        CktBinaryDataReadingWritingContext(context != nullptr ? context->GetWritingContextObject() : nullptr);
    CktZipArchive* archive = storage != nullptr ? storage->GetArchive() : nullptr;
    // Without an archive the bytes stay inline as Base64. A null Base64 child still gets a part,
    // one of zero bytes, and that is read back as null.
    if (archive != nullptr && GetBase64Element() != nullptr) {
        CktCrypto* crypto = storage->GetCrypto();
        const CString name = CreateUniqueFileName(crypto != nullptr);
        const CString uri = MakeUriFromFileName(name);
        // An entry already present under this name is referenced and not written again.
        if (archive->FindFile(name) == nullptr) {
            CktZipFile* entry = archive->AddFile(name, uri, 0, 0, 0, nullptr);
            if (crypto != nullptr) {
                CktCryptoFile file(CktCryptoFile::encrypting, crypto, entry, true);
                WriteToFile(&file);
                // The wrapper writes into the entry, so it is closed first, while the entry
                // beneath it is still open.
                file.Close();
            } else {
                WriteToFile(entry);
            }
            entry->Close();
        }
        // Parking has to wait until the part is written: WriteToFile goes through GetData, which
        // would see m_saved, put the bytes back and leave the pushed frame without its partner.
        // The Uri child comes last because GetData would delete it again when no Base64 child
        // exists.
        SaveBase64(context);
        CreateUriAndDeleteBase64()->SetValue(uri);
    }
    CktDataModelValueProperty::OnBeforeWrite(context);
}

void CktDataModelBinaryDataProperty::OnAfterWrite(CktXmlNodeWritingContext* context)
{
    CktDataModelReadingWritingContext* storage =
        CktBinaryDataReadingWritingContext(context != nullptr ? context->GetWritingContextObject() : nullptr);
    if (storage != nullptr && storage->GetArchive() != nullptr && GetUriElement() != nullptr) {
        // Restoring deletes this child when it makes the Base64 child anew. If nothing was parked
        // the child stays, but null, so it no longer names a part.
        GetUriElement()->SetNull(true);
        RestoreBase64(context);
    }
    CktDataModelValueProperty::OnAfterWrite(context);
}

void CktDataModelBinaryDataProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    CktDataModelReadingWritingContext* storage =
        CktBinaryDataReadingWritingContext(context != nullptr ? context->GetReadingContextObject() : nullptr);
    // Bytes stored inline come without a Uri child and need no work here.
    if (storage != nullptr && GetUriElement() != nullptr && storage->GetArchive() != nullptr) {
        CktXmlAnyUriSimpleElement* uri = CreateUriAndDeleteBase64();
        bool encrypted = false;
        const CString reference = uri->GetValue();
        const CString name = MakeFileNameFromUri(reference, encrypted);
        // The name comes from the document: only a plain part name is looked up.
        CktZipFile* entry = IsReadablePartFileName(name) ? storage->GetArchive()->FindFile(name) : nullptr;
        // The text was copied above, so the element can be cleared before the outcome is known. If
        // no bytes arrive, a null Uri child remains instead of a reference that leads nowhere.
        uri->SetNull(true);
        if (entry == nullptr) {
            // Opened without its bytes, the property would lose them at the next save. The
            // reference names the failure, cut to a readable length.
            constexpr unsigned shownLength = 200;
            storage->SetPartReadFailure(IsReadablePartFileName(name) ? name : reference.Left(shownLength));
        } else {
            try {
                // A part is read once: the first property that names it takes the bytes, closes
                // the entry and registers itself. A later property naming the same part finds the
                // entry closed and copies from that first one.
                if (!entry->IsClosed()) {
                    if (CktCrypto* crypto = storage->GetCrypto()) {
                        // Whether the part is encrypted is told by the suffix in its URI, not by
                        // the presence of a crypto, so a part without the suffix passes through
                        // the wrapper with false.
                        CktCryptoFile file(CktCryptoFile::decrypting, crypto, entry, encrypted);
                        ReadFromFileInternal(&file);
                        file.Close();
                    } else {
                        ReadFromFileInternal(entry);
                    }
                    entry->Close();
                    storage->SetDataModelBinaryDataPropertyRead(name, this);
                } else if (CktDataModelBinaryDataProperty* first = storage->FindDataModelBinaryDataPropertyRead(name)) {
                    if (first != this)
                        SetData(first->GetData());
                }
            } catch (...) {
                // The reader goes on after an element's failure; the storage learns of it here.
                storage->SetPartReadFailure(name);
                // The base class hook runs on this path too, since the rethrow skips the call at
                // the end of the method.
                CktDataModelValueProperty::OnAfterRead(context);
                throw;
            }
        }
    }
    CktDataModelValueProperty::OnAfterRead(context);
}

void CktDataModelBinaryDataProperty::OnBeforeDelete()
{
    CktDataModelValueProperty::OnBeforeDelete();
    // Parked bytes are dropped, not restored, because the property is going away. Clearing the
    // pointer keeps the destructor from deleting them again, and clearing the flag keeps a later
    // access from trying to restore them.
    delete m_pParkedBytes;
    m_pParkedBytes = nullptr;
    m_saved = false;
}
