// The lists behind the template and style choosers: the template and style documents of the
// library's "Templates" and "Styles" folders, the standard template or the default style first,
// rebuilt on the next pass of the main loop after anything changes in either folder.
#pragma once

#include "CString.h"
#include "OktKqueue.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class FileSystemItem;

class TemplateWindowControllerBase : public OktKqueueDelegate {
public:
    TemplateWindowControllerBase();
    ~TemplateWindowControllerBase() override;
    TemplateWindowControllerBase(const TemplateWindowControllerBase&) = delete;
    TemplateWindowControllerBase& operator=(const TemplateWindowControllerBase&) = delete;

    const std::vector<CString>& GetMapPaths() const { return m_mapPathsArray; }
    const std::vector<CString>& GetStylePaths() const { return m_stylePathsArray; }

    void BuildArrays();
    void BuildMapPathsArray();
    void BuildStylePathsArray();
    // The paths of the root's entries whose extension is exactly the one given (case counts).
    static std::vector<CString> BuildArrayWithRoot(FileSystemItem* root, const CString& extension);

    // Folders with a trailing "/", and the two documents put first.
    static CString TemplatesFolder();
    static CString StylesFolder();
    static CString StandardTemplatePath();
    static CString DefaultStylePath();

    void OnKqueueEvent(OktKqueue* kqueue, uint32_t flags, const CString& path) override;

protected:
    // Called after a list was replaced.
    virtual void MapPathsArrayDidChange() {}
    virtual void StylePathsArrayDidChange() {}
    // Runs the rebuild on a later pass of the main loop.
    void ScheduleMapRebuild(uint32_t milliseconds);
    void ScheduleStyleRebuild(uint32_t milliseconds);

private:
    void Schedule(uint32_t milliseconds, void (TemplateWindowControllerBase::*build)());

    std::vector<CString> m_mapPathsArray;
    std::vector<CString> m_stylePathsArray;
    std::unique_ptr<FileSystemItem> m_mapsRootItem;
    std::unique_ptr<FileSystemItem> m_stylesRootItem;
    std::unique_ptr<OktKqueue> m_kqueue;
    std::set<uint32_t> m_timers;
};
