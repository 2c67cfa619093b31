// The user's library and the template packages: named folders recorded in the preferences under
// "Template\Packages", each holding resources of one kind, or of every kind (kind 0) in a
// sub-folder per kind. The library itself is always one such package.
#pragma once

#include "CObject.h"
#include "CString.h"

#include <cstdint>

using EktLibraryFolderKind = uint32_t;

class CktTemplatePackage : public CObject {
    DECLARE_RUNTIME_CLASS(CktTemplatePackage)
public:
    CktTemplatePackage(const CString& name, const CString& path, EktLibraryFolderKind kind, bool isLibrary);
    // Reads the package stored under the key and writes it back at once; stays empty when the
    // key cannot be read.
    CktTemplatePackage(const CString& registryKey, bool isLibrary);
    ~CktTemplatePackage() override;

    void Save();
    CString GetPath(bool create) const;
    // The package folder (always made) followed by the kind's folder name and "/".
    CString GetResourceFolder(EktLibraryFolderKind kind, bool create) const;
    EktLibraryFolderKind GetType() const { return m_type; }
    const CString& GetName() const { return m_name; }
    const CString& GetRegistryKey() const { return m_registryKey; }
    bool IsLibrary() const { return m_isLibrary; }

    // The settings key path of the options extended by the sub-key.
    static CString GetBaseKey(const CString& subKey);
    // The value name under a key: the preferences are flat, so names carry their key path.
    static CString GetValueName(const CString& key, const char16_t* value);

    // The library folders.
    static CString GetFolderDisplayName(EktLibraryFolderKind kind);
    static CString GetLibraryDirectory(bool create);
    // "IDS_LIBRARY_DIRECTORY" without a trailing slash, loaded once.
    static CString GetLibraryName();
    static CString GetFavoritesDirectory(EktLibraryFolderKind kind, bool create);
    static bool HasMapDocumentExtension(const CString& fileName);
    static bool HasStyleDocumentExtension(const CString& fileName);
    static bool HasMarkersDocumentExtension(const CString& fileName);

private:
    bool m_isLibrary;
    CString m_name;
    CString m_path;
    CString m_registryKey;
    EktLibraryFolderKind m_type = 0;
};
