/*
 * Keeps two lists of document paths, maps and styles, in step with their library folders. The
 * constructor sets up a root item per folder and one watcher for both, but the lists stay empty
 * until a build method is called. A folder event goes from OnKqueueEvent through Schedule to a
 * timer whose callback runs the build, which reads the folder, filters by extension, puts the
 * preferred document first, stores the result and calls the DidChange hook. The timer callbacks
 * capture this, so m_timers records the pending ones for the destructor to cancel.
 */
#include "TemplateWindowControllerBase.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktPathUtilities.h"
#include "CktTemplatePackage.h"
#include "FileSystemItem.h"
#include "AppKit/TlTimer.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <filesystem>

namespace TemplateChooserLists {

CString Localized(const __CFString* key)
{
    CString text;
    text.LoadString(key);
    return text;
}

CString Folder(const char16_t* name)
{
    CString folder = CktPathUtilities::AppendToPath(CktTemplatePackage::GetLibraryDirectory(false), CString(name));
    CktPathUtilities::AssureTrailingSlash(&folder);
    return folder;
}

// The path with "." and ".." resolved and no trailing slash, for comparing folders.
std::string Standardized(const CString& path)
{
    // Works on the text alone, so links are not followed and a folder that is gone can still be
    // compared. "/L/x/../Templates/" becomes "/L/Templates/" and then "/L/Templates"; the size
    // test keeps "/" whole.
    std::string text = std::filesystem::path(path.GetUTF8()).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// Gives the extension without its dot and in its own case: "A.tlat" gives "tlat". A name without a
// dot, or with only a leading one such as ".tlat", gives an empty text.
std::string Extension(const CString& path)
{
    const std::filesystem::path name = std::filesystem::path(path.GetUTF8()).filename();
    const std::string extension = name.extension().string();
    return extension.empty() ? extension : extension.substr(1);
}

}  // namespace TemplateChooserLists

TemplateWindowControllerBase::TemplateWindowControllerBase()
    : m_mapsRootItem(std::make_unique<FileSystemItem>(TemplatesFolder())),
      m_stylesRootItem(std::make_unique<FileSystemItem>(StylesFolder()))
{
    m_kqueue = OktKqueue::Create(TemplatesFolder(), this);
    // Without a watcher, no folder event arrives and the lists follow only direct calls of the
    // build methods and their retries.
    if (m_kqueue != nullptr)
        m_kqueue->AddPath(StylesFolder());
}

TemplateWindowControllerBase::~TemplateWindowControllerBase()
{
    // A pending callback holds a plain pointer to this object, so none may fire after it is gone.
    for (uint32_t timer : m_timers)
        TlTimer::Cancel(timer);
    if (m_kqueue != nullptr)
        m_kqueue->SetDelegate(nullptr);
}

CString TemplateWindowControllerBase::TemplatesFolder()
{
    return TemplateChooserLists::Folder(u"Templates");
}

CString TemplateWindowControllerBase::StylesFolder()
{
    return TemplateChooserLists::Folder(u"Styles");
}

CString TemplateWindowControllerBase::StandardTemplatePath()
{
    return TemplatesFolder() + TemplateChooserLists::Localized(CFSTR("IDS_STANDARD_MIND_MAP_TEMPLATE_FILENAME")) +
           CString(u".tlat");
}

CString TemplateWindowControllerBase::DefaultStylePath()
{
    return StylesFolder() + TemplateChooserLists::Localized(CFSTR("IDS_FILE_NAME_DEFAULT_STYLE_TEMPLATE")) +
           CString(u".tlas");
}

std::vector<CString> TemplateWindowControllerBase::BuildArrayWithRoot(FileSystemItem* root, const CString& extension)
{
    std::vector<CString> paths;
    if (root == nullptr || extension.IsEmpty())
        return paths;
    const std::string wanted = extension.GetUTF8();
    if (const auto* children = root->GetChildren()) {
        for (const auto& child : *children) {
            if (TemplateChooserLists::Extension(child->GetPath()) == wanted)
                paths.push_back(child->GetPath());
        }
    }
    return paths;
}

void TemplateWindowControllerBase::BuildArrays()
{
    BuildMapPathsArray();
    BuildStylePathsArray();
}

void TemplateWindowControllerBase::BuildMapPathsArray()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (options != nullptr && options->IsInstallUserDataInProgress()) {
        // The library is still being installed: try again in a second.
        ScheduleMapRebuild(1000);
        // The old list stays and no hook runs; the retry takes this same path each second until
        // the installation ends.
        return;
    }
    // A missing folder empties the list and calls the hook even if the list was empty before.
    if (!m_mapsRootItem->ItemExists()) {
        m_mapPathsArray.clear();
        MapPathsArrayDidChange();
        return;
    }
    m_mapsRootItem->RefreshChildren();
    std::vector<CString> paths = BuildArrayWithRoot(m_mapsRootItem.get(), CString(u"tlat"));
    const CString standard = StandardTemplatePath();
    const CString* found = nullptr;
    for (const CString& path : paths) {
        if (path.CompareNoCase(standard) == 0)
            found = &path;
    }
    if (found != nullptr) {
        // A copy is needed because found points into paths, whose elements the erase moves. With
        // the standard template S, [A, S, B] becomes [S, A, B].
        const CString first = *found;
        paths.erase(std::remove(paths.begin(), paths.end(), first), paths.end());
        paths.insert(paths.begin(), first);
    }
    // An unchanged list calls no hook, so folder events that leave the documents alone cause no
    // reload.
    if (paths == m_mapPathsArray)
        return;
    m_mapPathsArray = std::move(paths);
    MapPathsArrayDidChange();
}

void TemplateWindowControllerBase::BuildStylePathsArray()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (options != nullptr && options->IsInstallUserDataInProgress()) {
        ScheduleStyleRebuild(1000);
        return;
    }
    if (!m_stylesRootItem->ItemExists()) {
        m_stylePathsArray.clear();
        StylePathsArrayDidChange();
        return;
    }
    m_stylesRootItem->RefreshChildren();
    std::vector<CString> paths = BuildArrayWithRoot(m_stylesRootItem.get(), CString(u"tlas"));
    const CString standard = DefaultStylePath();
    // This comparison is exact, while the map list ignores case when it looks for its standard
    // template.
    if (std::find(paths.begin(), paths.end(), standard) != paths.end()) {
        paths.erase(std::remove(paths.begin(), paths.end(), standard), paths.end());
        paths.insert(paths.begin(), standard);
    }
    if (paths == m_stylePathsArray)
        return;
    m_stylePathsArray = std::move(paths);
    StylePathsArrayDidChange();
}

void TemplateWindowControllerBase::OnKqueueEvent(OktKqueue*, uint32_t, const CString& path)
{
    // Both sides are normalized because the root paths were built with a trailing slash, which the
    // reported path may lack. A path that is neither folder is ignored.
    const std::string changed = TemplateChooserLists::Standardized(path);
    if (changed == TemplateChooserLists::Standardized(m_mapsRootItem->GetPath()))
        ScheduleMapRebuild(0);
    else if (changed == TemplateChooserLists::Standardized(m_stylesRootItem->GetPath()))
        ScheduleStyleRebuild(0);
}

void TemplateWindowControllerBase::ScheduleMapRebuild(uint32_t milliseconds)
{
    Schedule(milliseconds, &TemplateWindowControllerBase::BuildMapPathsArray);
}

void TemplateWindowControllerBase::ScheduleStyleRebuild(uint32_t milliseconds)
{
    Schedule(milliseconds, &TemplateWindowControllerBase::BuildStylePathsArray);
}

void TemplateWindowControllerBase::Schedule(uint32_t milliseconds, void (TemplateWindowControllerBase::*build)())
{
    // The callback needs the timer's id, which is known only once Schedule returns, so both share
    // this number.
    auto handle = std::make_shared<uint32_t>(0);
    *handle = TlTimer::Schedule(milliseconds, [this, build, handle] {
        // The id leaves the set before the build runs: this timer is spent, and the build may
        // schedule a new one.
        m_timers.erase(*handle);
        (this->*build)();
    });
    m_timers.insert(*handle);
}
