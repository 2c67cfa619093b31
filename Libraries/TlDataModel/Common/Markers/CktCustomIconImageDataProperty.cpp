/*
 * Stores a custom icon's picture under its signature and keeps three things in step with it: the
 * holding group's index by signature, the host's image cache and the name of the archive part.
 * Signature changes therefore go through the setters here, which refresh the group; a direct write
 * to m_iconSignature leaves the group's index as it was. Images are looked up in the host's cache
 * first and decoded by the base class only on a miss. Matching uses the signature, with the array
 * index as a substitute.
 */
#include "CktCustomIconImageDataProperty.h"

#include "CoreFoundation/CFUUID.h"
#include "CString.h"
#include "CktDataModelHost.h"
#include "CktDataModelReadingWritingContext.h"
#include "CktGuid.h"
#include "CktIconSignatureAttribute.h"
#include "CktIconsGroupProperty.h"
#include "CktXmlNodeWritingContext.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "CktZipArchive.h"
#include "CktZipFile.h"
#include "TlDataModelVocabulary.h"

#include <cstring>

IMPLEMENT_XML_COMPLEX_CLASS(CktCustomIconImageDataProperty, ThoughtLoomApplicationNamespaceUri, CustomIconImageDataTypeName)

BEGIN_XML_DIRECT_NODES(CktCustomIconImageDataProperty)
    XML_DIRECT_NODE(m_index, ThoughtLoomApplicationNamespaceUri, IndexAttributeName)
    XML_DIRECT_NODE(m_iconSignature, ThoughtLoomApplicationNamespaceUri, IconSignatureAttributeName)
END_XML_DIRECT_NODES()

const char16_t CktCustomIconImageDataProperty::IcoFileName[] = u"ico/";
const char16_t CktCustomIconImageDataProperty::IcoFileDotExtension[] = u".ico";

CktCustomIconImageDataProperty::CktCustomIconImageDataProperty() = default;

CktCustomIconImageDataProperty::~CktCustomIconImageDataProperty() = default;

CktIconsGroupProperty* CktCustomIconImageDataProperty::GetIconsGroupProperty() const
{
    CktXmlElement* parent = GetParentElement();
    if (parent == nullptr || !parent->IsKindOf(&CktIconsGroupProperty::classCktIconsGroupProperty))
        return nullptr;
    return static_cast<CktIconsGroupProperty*>(parent);
}

// Does nothing for a picture without a group, such as one in a marker.
void CktCustomIconImageDataProperty::UpdateGroupIndex()
{
    if (CktIconsGroupProperty* group = GetIconsGroupProperty())
        static_cast<CktIconsGroupPropertyInternal*>(group)->UpdateCustomIconImageDatasBySignature();
}

void CktCustomIconImageDataProperty::SetIconSignature(const CktIconSignature& signature)
{
    m_iconSignature.SetValue(signature);
    UpdateGroupIndex();
}

void CktCustomIconImageDataProperty::SetIconSignatureNull()
{
    m_iconSignature.SetNull();
    UpdateGroupIndex();
}

CObject* CktCustomIconImageDataProperty::GetImageObject(bool)
{
    CktDataModelHost* host = GetHost();
    const CktIconSignature& signature = m_iconSignature.GetValue();
    if (host != nullptr) {
        if (CObject* cached = host->GetCustomIconImageObjectForIconSignature(signature))
            return cached;
    }
    // Passes true whatever the caller gave, so the base may fall back to the unknown image.
    CObject* image = CktImageDataProperty::GetImageObject(true);
    if (host != nullptr && image != nullptr) {
        // The cache gets its own clone, while the caller receives the image from the base class;
        // the two are separate objects.
        if (CObject* copy = host->CloneImageObject(image))
            host->SetCustomIconImageObjectForIconSignature(signature, copy);
    }
    return image;
}

// The signature is read here as the cache key, so it must be set before the image; otherwise the
// copy is filed under the earlier signature.
void CktCustomIconImageDataProperty::SetImageObject(EktImageType type, CObject* image, const CString&)
{
    CktImageDataProperty::SetImageObject(type, image, CString());
    CktDataModelHost* host = GetHost();
    const CktIconSignature& signature = m_iconSignature.GetValue();
    if (host == nullptr || image == nullptr || host->GetCustomIconImageObjectForIconSignature(signature) != nullptr)
        return;
    if (CObject* copy = host->CloneImageObject(image))
        host->SetCustomIconImageObjectForIconSignature(signature, copy);
}

CObject* CktCustomIconImageDataProperty::GetUnknownImageObject()
{
    CktDataModelHost* host = GetHost();
    return host != nullptr ? host->GetUnknownCustomIconImageObject() : nullptr;
}

CString CktCustomIconImageDataProperty::CreateUniqueFileName(bool encrypted)
{
    CFUUIDBytes bytes;
    // The name depends on the signature alone, so it is unique per signature and not per picture.
    std::memcpy(bytes.bytes, m_iconSignature.GetValue().GetBytes(), CktIconSignature::ByteCount);
    CString name = CString(IcoFileName) + CktGuid::GuidToString(bytes) + CString(IcoFileDotExtension);
    // The suffix follows the extension, so an encrypted part's name no longer ends in ".ico".
    if (encrypted)
        name += CString(DocumentExtensionZipEncryptedSuffix);
    return name;
}

bool CktCustomIconImageDataProperty::IsIconPartFileName(const CString& name)
{
    return IsPartFileNameIn(name, CString(IcoFileName), CString(IcoFileDotExtension));
}

bool CktCustomIconImageDataProperty::IsReadablePartFileName(const CString& name)
{
    return IsIconPartFileName(name) || CktImageDataProperty::IsReadablePartFileName(name);
}

void CktCustomIconImageDataProperty::OnBeforeWrite(CktXmlNodeWritingContext* context)
{
    CObject* object = context != nullptr ? context->GetWritingContextObject() : nullptr;
    // The cast needs this kind check, as a writing context may carry no object or one of another
    // kind; the folder step is then skipped.
    if (object != nullptr && object->IsKindOf(&CktDataModelReadingWritingContext::classCktDataModelReadingWritingContext)) {
        CktZipArchive* archive = static_cast<CktDataModelReadingWritingContext*>(object)->GetArchive();
        const CString folder(IcoFileName);
        // FindFile keeps a second picture from adding the folder again, and a picture without data
        // adds none.
        if (archive != nullptr && !IsDataNull() && archive->FindFile(folder) == nullptr)
            archive->AddFolder(folder, CString(), 0, 0)->Close();
    }
    // Comes after the folder step, so that the folder entry precedes whatever the base class
    // writes.
    CktImageDataProperty::OnBeforeWrite(context);
}

void CktCustomIconImageDataProperty::Empty()
{
    CktImageDataProperty::Empty();
    // Without this test, emptying a picture that has no signature would still count as a change
    // and rebuild the group's index.
    if (!m_iconSignature.IsNull())
        SetIconSignatureNull();
}

void CktCustomIconImageDataProperty::SetFrom(CktDataModelValueProperty* other)
{
    CktImageDataProperty::SetFrom(other);
    // Needed after the copy because the group would otherwise go on using an index built before
    // it.
    UpdateGroupIndex();
}

bool CktCustomIconImageDataProperty::IsCoreAttributeName(const CktXmlName& name)
{
    return name == m_index.GetName() || CktImageDataProperty::IsCoreAttributeName(name);
}

bool CktCustomIconImageDataProperty::IsMatching()
{
    return true;
}

// With both signatures set, places are ignored: equal signatures at places 2 and 5 match, and
// different ones at the same place do not. If either signature is null, only the places are
// compared.
bool CktCustomIconImageDataProperty::Match(CktDataModelProperty* model)
{
    auto* picture = dynamic_cast<CktCustomIconImageDataProperty*>(model);
    if (picture == nullptr)
        return false;
    if (!picture->m_iconSignature.IsNull() && !m_iconSignature.IsNull())
        return picture->m_iconSignature.GetValue() == m_iconSignature.GetValue();
    return GetArrayIndex() == picture->GetArrayIndex();
}

void CktCustomIconImageDataProperty::AfterMatchCreated(CktDataModelProperty* model)
{
    // Takes over the model's place, so that Match can pair the two by index while a signature is
    // missing.
    if (auto* picture = dynamic_cast<CktCustomIconImageDataProperty*>(model))
        m_index.SetValue(picture->GetArrayIndex());
}

uint32_t CktCustomIconImageDataProperty::GetArrayIndex() const
{
    // An absent index reads as 0, so such a picture matches by place with one whose index is 0.
    return m_index.IsNull() ? 0 : m_index.GetValue();
}

void CktCustomIconImageDataProperty::SetArrayIndex(uint32_t index)
{
    m_index.SetValue(index);
}
