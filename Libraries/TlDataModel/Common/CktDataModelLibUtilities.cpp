/*
 * Translates between document file names and document types, and sorts the types into raw, archive
 * and older kinds. A name is first stripped of an encryption suffix, if the caller asks for the
 * flags, then cut down to its extension, which is looked up in a table of pairs. The way back
 * indexes a second table by the numeric value of the type, so the enum values and that table must
 * stay in step. No state is kept between calls.
 */
#include "CktDataModelLibUtilities.h"

#include "CString.h"
#include "TlDataModelVocabulary.h"

#include <string_view>

namespace {

struct CktDocumentTypeExtension {
    const char16_t* extension;
    EktDocumentType type;
};

// The order in which a file name's extension is tried.
constexpr CktDocumentTypeExtension kDocumentTypeLookupOrder[] = {
    {DocumentExtensionRaw, kDocumentTypeRaw},
    {DocumentExtensionMapRaw, kDocumentTypeMapRaw},
    {DocumentExtensionMapArchive, kDocumentTypeMapArchive},
    {DocumentExtensionMapTemplateRaw, kDocumentTypeMapTemplateRaw},
    {DocumentExtensionMapTemplateArchive, kDocumentTypeMapTemplateArchive},
    {DocumentExtensionMapPartRaw, kDocumentTypeMapPartRaw},
    {DocumentExtensionMapPartArchive, kDocumentTypeMapPartArchive},
    {DocumentExtensionStyleRaw, kDocumentTypeStyleRaw},
    {DocumentExtensionStyleArchive, kDocumentTypeStyleArchive},
    {DocumentExtensionMarkersSetArchive, kDocumentTypeMarkersSetArchive},
    {DocumentExtensionMarkersSetRaw, kDocumentTypeMarkersSetRaw},
    {DocumentExtensionPre5Map, kDocumentTypePre5Map},
    {DocumentExtensionPre5MapTemplate, kDocumentTypePre5MapTemplate},
};

// The extension of each type, by value.
const char16_t* const kDocumentTypeExtensions[] = {
    nullptr,
    DocumentExtensionRaw,
    DocumentExtensionMapArchive,
    DocumentExtensionMapRaw,
    DocumentExtensionMapTemplateArchive,
    DocumentExtensionMapTemplateRaw,
    DocumentExtensionMapPartArchive,
    DocumentExtensionMapPartRaw,
    DocumentExtensionStyleArchive,
    DocumentExtensionStyleRaw,
    DocumentExtensionMarkersSetArchive,
    DocumentExtensionMarkersSetRaw,
    DocumentExtensionPre5Map,
    DocumentExtensionPre5MapTemplate,
};

// The view borrows the string's buffer, so the string must outlive it and stay unchanged
// meanwhile.
std::u16string_view DocumentFileNameUnits(const CString& text)
{
    return std::u16string_view(text.GetUTF16Ptr(), static_cast<size_t>(text.GetLength()));
}

// The text after the last '.' of the path's last component (trailing '/' ignored); empty when
// that component has no '.'.
CString DocumentFileNameExtension(const CString& path)
{
    std::u16string_view units = DocumentFileNameUnits(path);
    // A lone "/" is kept because of the size check. Only the end is trimmed, so positions in the
    // view remain valid in path for the Mid call below.
    while (units.size() > 1 && units.back() == u'/')
        units.remove_suffix(1);
    const size_t slash = units.rfind(u'/');
    const size_t start = slash == std::u16string_view::npos ? 0 : slash + 1;
    const size_t dot = units.rfind(u'.');
    // A dot before the last slash belongs to a folder: in "a.b/c" the dot is at 1 and the name
    // starts at 4, so there is no extension. For "dir.tlap/" the trimmed size is 8 and the dot is
    // at 3, which gives the 4 characters "tlap".
    if (dot == std::u16string_view::npos || dot < start)
        return CString();
    return path.Mid(static_cast<unsigned>(dot + 1), static_cast<unsigned>(units.size() - dot - 1));
}

bool DocumentFileNameEndsWith(const CString& name, const char16_t* suffix)
{
    return DocumentFileNameUnits(name).ends_with(std::u16string_view(suffix));
}

}  // namespace

EktDocumentType CktDataModelLibUtilities::GetDocumentTypeFromFileName(const CString& fileName)
{
    const CString extension = DocumentFileNameExtension(fileName);
    if (extension.IsEmpty())
        return kDocumentTypeNone;
    for (const CktDocumentTypeExtension& entry : kDocumentTypeLookupOrder) {
        if (extension == entry.extension)
            return entry.type;
    }
    return kDocumentTypeNone;
}

EktDocumentType CktDataModelLibUtilities::GetDocumentTypeFromFileName(const CString& fileName, bool& encrypted,
                                                                       bool& zipEncrypted)
{
    const char16_t* suffix = nullptr;
    // The zip-encrypted suffix is tried first, so a name that matched both suffixes would count as
    // zip-encrypted.
    if (DocumentFileNameEndsWith(fileName, DocumentExtensionZipEncryptedSuffix))
        suffix = DocumentExtensionZipEncryptedSuffix;
    else if (DocumentFileNameEndsWith(fileName, DocumentExtensionEncryptedSuffix))
        suffix = DocumentExtensionEncryptedSuffix;
    encrypted = suffix != nullptr;
    // Compares pointers, not text; suffix can only hold null or one of the two constants assigned
    // above.
    zipEncrypted = suffix == DocumentExtensionZipEncryptedSuffix;
    if (!suffix)
        return GetDocumentTypeFromFileName(fileName);
    // Cuts off the suffix so that the plain overload sees the real extension: "Plan.tlap.encr" has
    // 14 units, and without the 5 of ".encr" the first 9, "Plan.tlap", remain.
    const int length = fileName.GetLength() - static_cast<int>(std::u16string_view(suffix).size());
    return GetDocumentTypeFromFileName(fileName.Left(static_cast<unsigned>(length)));
}

CString CktDataModelLibUtilities::GetDocumentExtensionFromDocumentType(EktDocumentType type, bool encrypted,
                                                                        bool zipEncrypted)
{
    // The range check guards the table index. It also shuts out kDocumentTypeNone, so the null
    // entry at index 0 is never read. A new type at either end of the enum needs this range and
    // the table extended together.
    const bool known = type >= kDocumentTypeRaw && type <= kDocumentTypePre5MapTemplate;
    CString extension(known ? kDocumentTypeExtensions[type] : DocumentExtensionMapArchive);
    // zipEncrypted has no effect unless encrypted is set as well.
    if (!encrypted)
        return extension;
    extension += CString(zipEncrypted ? DocumentExtensionZipEncryptedSuffix : DocumentExtensionEncryptedSuffix);
    return extension;
}

// False for kDocumentTypeNone and for the two older kinds, which are neither raw nor archive here;
// a caller cannot take "not raw" to mean "archive".
bool CktDataModelLibUtilities::IsRawDocumentType(EktDocumentType type)
{
    switch (type) {
    case kDocumentTypeRaw:
    case kDocumentTypeMapRaw:
    case kDocumentTypeMapTemplateRaw:
    case kDocumentTypeMapPartRaw:
    case kDocumentTypeStyleRaw:
    case kDocumentTypeMarkersSetRaw:
        return true;
    default:
        return false;
    }
}

// The inner type lookup below adds 1 to every type accepted here, so a type may be listed only if
// its raw counterpart has the next enum value.
bool CktDataModelLibUtilities::IsArchiveDocumentType(EktDocumentType type)
{
    switch (type) {
    case kDocumentTypeMapArchive:
    case kDocumentTypeMapTemplateArchive:
    case kDocumentTypeMapPartArchive:
    case kDocumentTypeStyleArchive:
    case kDocumentTypeMarkersSetArchive:
        return true;
    default:
        return false;
    }
}

bool CktDataModelLibUtilities::IsPre5DocumentType(EktDocumentType type)
{
    return type == kDocumentTypePre5Map || type == kDocumentTypePre5MapTemplate;
}

EktDocumentType CktDataModelLibUtilities::GetInnerDocumentTypeFromArchiveDocumentType(EktDocumentType type)
{
    // Every archive type is followed by its raw type.
    if (IsArchiveDocumentType(type))
        return static_cast<EktDocumentType>(type + 1);
    // Reached by raw types as well: kDocumentTypeMapRaw gives kDocumentTypeRaw, not itself.
    return kDocumentTypeRaw;
}

bool CktDataModelLibUtilities::IsSchemaSavedWithMap(const CString& namespaceUri)
{
    return namespaceUri != ThoughtLoomApplicationFrameworkNamespaceUri;
}
