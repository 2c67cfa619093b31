// The template packages recorded in the preferences, the library package always among them.
#pragma once

#include "CktTemplatePackage.h"

#include <vector>

class CktTemplatePackageList {
public:
    CktTemplatePackageList();
    ~CktTemplatePackageList();
    CktTemplatePackageList(const CktTemplatePackageList&) = delete;
    CktTemplatePackageList& operator=(const CktTemplatePackageList&) = delete;

    void Load();
    bool AddLibraryPackage();
    // Which kind of library folder the folder lies in.
    bool FindPackageForPath(const CString& folder, EktLibraryFolderKind& kind) const;

    size_t GetCount() const { return m_packages.size(); }
    CktTemplatePackage* GetAt(size_t index) const { return m_packages[index]; }

private:
    void Clear();

    std::vector<CktTemplatePackage*> m_packages;
};
