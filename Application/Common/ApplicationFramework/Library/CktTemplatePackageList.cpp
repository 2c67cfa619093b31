/*
 * Builds and owns the list of template packages. The constructor runs Load, which makes one
 * package for each sub-key under the packages key, and AddLibraryPackage steps in when none of
 * them names the library. FindPackageForPath walks the packages in list order, and after them the
 * Pictures and favourites folders, to tell what kind of resources a folder holds. The list holds
 * plain pointers that Clear deletes, so a pointer from GetAt is dead after the next Load.
 */
#include "CktTemplatePackageList.h"

#include "CktPathUtilities.h"
#include "SECRegistry.h"

namespace CktTemplatePackageListStore {

constexpr uint32_t kReadAccess = 0x20019;

// Ignores case, so a key named "LIBRARY" counts as the library too.
bool IsLibraryName(const CString& name)
{
    return name.CompareNoCase(CString(u"Library")) == 0;
}

}  // namespace CktTemplatePackageListStore

CktTemplatePackageList::CktTemplatePackageList()
{
    Load();
}

CktTemplatePackageList::~CktTemplatePackageList()
{
    Clear();
}

void CktTemplatePackageList::Clear()
{
    for (CktTemplatePackage* package : m_packages)
        delete package;
    m_packages.clear();
}

void CktTemplatePackageList::Load()
{
    Clear();
    bool libraryFound = false;
    const CString base = CktTemplatePackage::GetBaseKey(CString(u"Template\\Packages"));
    SECRegistry registry;
    if (registry.Connect(0, nullptr, true) && registry.Open(base.GetUTF16Ptr(), CktTemplatePackageListStore::kReadAccess)) {
        CString name;
        for (uint32_t index = 0; registry.EnumerateKeys(index, name); ++index) {
            const bool isLibrary = CktTemplatePackageListStore::IsLibraryName(name);
            libraryFound = libraryFound || isLibrary;
            m_packages.push_back(new CktTemplatePackage(base + CString(u"\\") + name, isLibrary));
        }
    }
    // Also reached when the key could not be opened, because libraryFound is then still false.
    if (!libraryFound)
        AddLibraryPackage();
}

bool CktTemplatePackageList::AddLibraryPackage()
{
    const CString directory = CktTemplatePackage::GetLibraryDirectory(true);
    // Without a usable directory nothing is saved or added, and Load goes on without a library
    // package.
    if (directory.IsEmpty() || !CktPathUtilities::AssurePathExists(directory))
        return false;
    auto* package = new CktTemplatePackage(CktTemplatePackage::GetLibraryName(), directory, 0, true);
    package->Save();
    m_packages.push_back(package);
    return true;
}

// kind is set before some of the tests, so it means something only when the answer is true.
bool CktTemplatePackageList::FindPackageForPath(const CString& folder, EktLibraryFolderKind& kind) const
{
    static const EktLibraryFolderKind tested[] = {1, 2, 3, 6, 7, 5};
    for (CktTemplatePackage* package : m_packages) {
        const EktLibraryFolderKind type = package->GetType();
        // A package of one kind holds its resources directly in its own folder, so that folder is
        // tested without a sub-folder.
        if (type >= 1 && type <= 9) {
            kind = type;
            if (CktPathUtilities::IsSubFolder(package->GetPath(true), folder))
                return true;
        } else if (type == 0) {
            for (EktLibraryFolderKind candidate : tested) {
                if (CktPathUtilities::IsSubFolder(package->GetResourceFolder(candidate, true), folder)) {
                    kind = candidate;
                    return true;
                }
            }
        }
    }
    // The Pictures folder ('pdoc').
    CString pictures = CktPathUtilities::GetSpecialFolderPath(0x70646F63);
    CktPathUtilities::AssureTrailingSlash(&pictures);
    if (!pictures.IsEmpty() && CktPathUtilities::IsSubFolder(pictures, folder)) {
        kind = 1;
        return true;
    }
    const EktLibraryFolderKind favourites[] = {1, 5};
    for (EktLibraryFolderKind candidate : favourites) {
        if (CktPathUtilities::IsSubFolder(CktTemplatePackage::GetFavoritesDirectory(candidate, false), folder)) {
            kind = candidate;
            return true;
        }
    }
    return false;
}
