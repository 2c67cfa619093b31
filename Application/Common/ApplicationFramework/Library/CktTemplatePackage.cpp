/*
 * Keeps a package's folder path and type under its own registry key and works out the folders of
 * packages, the library and favorites. A package built from a name and path writes nothing until
 * Save, while one built from a registry key reads its values, normalises them and saves them back
 * at once. The constructors and folder methods add trailing slashes so that folder names can be
 * appended directly. Base keys and the library directory come from the application's options.
 */
#include "CktTemplatePackage.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDataModelLibUtilities.h"
#include "CktLibraryFolders.h"
#include "CktPathUtilities.h"
#include "SECRegistry.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktTemplatePackage, CObject)

namespace CktTemplatePackageStore {

constexpr uint32_t kReadAccess = 0x20019;
constexpr uint32_t kWriteAccess = 0x20006;
constexpr uint32_t kFullAccess = 0xF003F;

const char16_t kPackagesKey[] = u"Template\\Packages";
const char16_t kTemplateKey[] = u"Template";

// Works on its own copy, which lets a constructor normalise a const path inside its initialiser
// list.
CString WithTrailingSlash(CString path)
{
    CktPathUtilities::AssureTrailingSlash(&path);
    return path;
}

// The types are alternatives: the first extension that matches ends the search, so their order
// does not affect the answer.
bool HasDocumentExtension(const CString& fileName, std::initializer_list<EktDocumentType> types)
{
    for (EktDocumentType type : types) {
        const CString extension = CString(u".") + CktDataModelLibUtilities::GetDocumentExtensionFromDocumentType(type, false, false);
        if (CktPathUtilities::HasExtension(fileName, extension))
            return true;
    }
    return false;
}

}  // namespace CktTemplatePackageStore

// The key is derived from the name: without application options, the name Foo gives
// Software\Template\Packages\Foo.
CktTemplatePackage::CktTemplatePackage(const CString& name, const CString& path, EktLibraryFolderKind kind, bool isLibrary)
    : m_isLibrary(isLibrary), m_name(name), m_path(CktTemplatePackageStore::WithTrailingSlash(path)),
      m_registryKey(GetBaseKey(CString(CktTemplatePackageStore::kPackagesKey)) + CString(u"\\") + name), m_type(kind)
{
}

CktTemplatePackage::CktTemplatePackage(const CString& registryKey, bool isLibrary) : m_isLibrary(isLibrary)
{
    SECRegistry registry;
    // When the key cannot be opened, the package keeps its library flag and nothing is saved,
    // since the key, name and path are filled only after this check.
    if (!registry.Connect(0, nullptr, true) || !registry.Open(registryKey.GetUTF16Ptr(), CktTemplatePackageStore::kReadAccess))
        return;
    m_registryKey = registryKey;
    // The name is the last part of the key, so Software\Template\Packages\Foo gives Foo; a key
    // without a backslash is itself the name.
    const int slash = registryKey.ReverseFind(CString(u"\\"));
    m_name = slash < 0 ? registryKey : registryKey.Mid(static_cast<unsigned>(slash + 1));
    uint32_t type = 0;
    // A missing type or one outside 1 to 9 leaves the member's initial value in place. 9 is also
    // the last index of the name table in GetFolderDisplayName.
    if (registry.GetValue(GetValueName(registryKey, u"Type").GetUTF16Ptr(), type) && type >= 1 && type <= 9)
        m_type = type;
    registry.GetValue(GetValueName(registryKey, u"Path").GetUTF16Ptr(), m_path);
    // A library does not use the path just read: the options decide its folder, and the Save below
    // writes that folder back to the key.
    if (m_isLibrary)
        m_path = GetLibraryDirectory(true);
    CktPathUtilities::AssureTrailingSlash(&m_path);
    Save();
}

CktTemplatePackage::~CktTemplatePackage() = default;

void CktTemplatePackage::Save()
{
    SECRegistry registry;
    if (!registry.Connect(0, nullptr, true))
        return;
    // An existing key is reused and one is created only when opening fails. If neither works, Save
    // returns without telling the caller.
    if (!registry.Open(m_registryKey.GetUTF16Ptr(), CktTemplatePackageStore::kWriteAccess)
        && !registry.Create(m_registryKey.GetUTF16Ptr(), nullptr, 0, CktTemplatePackageStore::kFullAccess))
        return;
    registry.SetValue(GetValueName(m_registryKey, u"Path").GetUTF16Ptr(), m_path);
    registry.SetValue(GetValueName(m_registryKey, u"Type").GetUTF16Ptr(), m_type);
    registry.Close();
}

CString CktTemplatePackage::GetPath(bool create) const
{
    if (create && !m_path.IsEmpty())
        CktPathUtilities::AssurePathExists(m_path);
    return m_path;
}

CString CktTemplatePackage::GetResourceFolder(EktLibraryFolderKind kind, bool create) const
{
    // The package's own folder is created even when create is false; the flag governs only the
    // subfolder of the kind.
    CString folder = GetPath(true) + CktLibraryFolders::GetFolderName(static_cast<int32_t>(kind));
    CktPathUtilities::AssureTrailingSlash(&folder);
    if (create)
        CktPathUtilities::AssurePathExists(folder);
    return folder;
}

CString CktTemplatePackage::GetBaseKey(const CString& subKey)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    return options != nullptr ? options->GetRegistryKeyPath(subKey) : CString(u"Software\\") + subKey;
}

CString CktTemplatePackage::GetValueName(const CString& key, const char16_t* value)
{
    // The registry calls here take the key's full path with the value's name appended, so loading
    // and saving must both build it this way to meet at the same value.
    return key + CString(u"\\") + CString(value);
}

CString CktTemplatePackage::GetFolderDisplayName(EktLibraryFolderKind kind)
{
    // Indexed by kind, so the entries must stay in the order of the kind numbers, 0 to 9; a new
    // kind needs both an entry here and a higher bound below.
    const __CFString* keys[] = {CFSTR("IDS_PACKAGE_FOLDER_RESOURCE_TYPE_ALL_RESOURCE_TYPES"),
                                CFSTR("IDS_PACKAGE_FOLDER_RESOURCE_TYPE_IMAGES"),
                                CFSTR("IDS_PACKAGE_FOLDER_RESOURCE_TYPE_BACKGROUND_IMAGES"),
                                CFSTR("IDS_PACKAGE_FOLDER_RESOURCE_TYPE_CODES"),
                                CFSTR("IDS_PACKAGE_FOLDER_RESOURCE_TYPE_SHAPES"),
                                CFSTR("IDS_PACKAGE_FOLDER_RESOURCE_TYPE_MAP_PARTS"),
                                CFSTR("IDS_PACKAGE_FOLDER_RESOURCE_TYPE_TEMPLATES"),
                                CFSTR("IDS_PACKAGE_FOLDER_RESOURCE_TYPE_STYLES"),
                                CFSTR("IDS_PACKAGE_FOLDER_RESOURCE_TYPE_MAP_MARKER_LISTS"),
                                CFSTR("IDS_PACKAGE_FOLDER_RESOURCE_TYPE_WEB_TEMPLATES")};
    CString name;
    // A kind above 9 has no entry and gives an empty name.
    if (kind <= 9)
        name.LoadString(keys[kind]);
    return name;
}

CString CktTemplatePackage::GetLibraryDirectory(bool create)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    // An empty path tells the caller that the library's place is unknown.
    if (options == nullptr)
        return CString();
    const CString path = options->GetLibraryDirectory();
    if (create && !path.IsEmpty())
        CktPathUtilities::AssurePathExists(path);
    return path;
}

CString CktTemplatePackage::GetLibraryName()
{
    // Loaded at the first call and kept until the process ends, so a later change of language does
    // not alter it; C++ runs this initialiser once even with several threads.
    static const CString name = [] {
        CString loaded;
        loaded.LoadString(CFSTR("IDS_LIBRARY_DIRECTORY"));
        CktPathUtilities::StripTrailingSlash(&loaded);
        return loaded;
    }();
    return name;
}

CString CktTemplatePackage::GetFavoritesDirectory(EktLibraryFolderKind kind, bool create)
{
    CString keyName(u"Favorites");
    CString folderName;
    folderName.LoadString(CFSTR("IDS_FAVORITES_DIRECTORY"));
    // Kind 1 uses the plain names. Others get the kind's folder name in front: if that were
    // Images, the key would be "Images Favorites". The word in the key is fixed, while the
    // folder's word is loaded from the string resources.
    if (kind != 1) {
        const CString prefix = CktLibraryFolders::GetFolderName(static_cast<int32_t>(kind)) + CString(u" ");
        keyName = prefix + keyName;
        folderName = prefix + folderName;
    }
    const CString key = GetBaseKey(CString(CktTemplatePackageStore::kTemplateKey)) + CString(u"\\") + keyName;
    CString result;
    SECRegistry registry;
    if (registry.Connect(0, nullptr, true) && registry.Open(key.GetUTF16Ptr(), CktTemplatePackageStore::kReadAccess)) {
        registry.GetValue(GetValueName(key, u"Path").GetUTF16Ptr(), result);
        CktPathUtilities::AssureTrailingSlash(&result);
        if (create && !result.IsEmpty())
            CktPathUtilities::AssurePathExists(result);
    }
    // A stored path wins over the default. Otherwise the default is built under the library and
    // stored, so that later calls can read it back.
    if (!result.IsEmpty())
        return result;
    // Asked for without creating it, so that the create flag alone decides whether the folder is
    // made.
    result = CktPathUtilities::AppendToPath(GetLibraryDirectory(false), folderName);
    CktPathUtilities::AssureTrailingSlash(&result);
    if (create)
        CktPathUtilities::AssurePathExists(result);
    // The path is stored only when the key can be both created and opened for writing; the
    // computed path is returned either way.
    if (registry.Create(key.GetUTF16Ptr(), nullptr, 0, CktTemplatePackageStore::kFullAccess)
        && registry.Open(key.GetUTF16Ptr(), CktTemplatePackageStore::kWriteAccess))
        registry.SetValue(GetValueName(key, u"Path").GetUTF16Ptr(), result);
    registry.Close();
    return result;
}

bool CktTemplatePackage::HasMapDocumentExtension(const CString& fileName)
{
    // Templates, map parts and maps all count, each in raw and archive form.
    return CktTemplatePackageStore::HasDocumentExtension(
        fileName, {kDocumentTypeMapTemplateRaw, kDocumentTypeMapTemplateArchive, kDocumentTypeMapPartRaw,
                   kDocumentTypeMapPartArchive, kDocumentTypeMapArchive, kDocumentTypeMapRaw});
}

bool CktTemplatePackage::HasStyleDocumentExtension(const CString& fileName)
{
    // The general raw type is in this list and in the markers list but not in the map list, so its
    // extension alone does not tell a style from a set of markers.
    return CktTemplatePackageStore::HasDocumentExtension(fileName,
                                                         {kDocumentTypeStyleRaw, kDocumentTypeStyleArchive, kDocumentTypeRaw});
}

bool CktTemplatePackage::HasMarkersDocumentExtension(const CString& fileName)
{
    return CktTemplatePackageStore::HasDocumentExtension(
        fileName, {kDocumentTypeMarkersSetRaw, kDocumentTypeMarkersSetArchive, kDocumentTypeRaw});
}
