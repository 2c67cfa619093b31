// Renames one of the legend's fixed lists, an icon group or a text-label group.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktIconMarkersSet;
class CktNameProperty;
class CktTextLabelMarkersSet;

class CktMarkerGroupNameCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktMarkerGroupNameCommand)
public:
    // The legend's lists: 0 text colours, 1 fill colours, 2 task percentages, 3 task priorities,
    // 4 task resources, 5 task categories, 6 single icons. Another kind names nothing and the
    // command is refused. An empty name keeps the current one.
    CktMarkerGroupNameCommand(CktDocument* document, uint32_t listKind, const CString& name = CString());
    CktMarkerGroupNameCommand(CktDocument* document, CktIconMarkersSet* group, const CString& name);
    CktMarkerGroupNameCommand(CktDocument* document, CktTextLabelMarkersSet* group, const CString& name);
    ~CktMarkerGroupNameCommand() override;

    // Refused for a read-only icon group.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    void TakeName(const CString& name);

    static constexpr uint32_t kNoList = 0xFFFFFFFF;
    uint32_t m_listKind = kNoList;
    CktNameProperty* m_pNameProperty = nullptr;
    CktIconMarkersSet* m_pIconGroup = nullptr;
    CString m_newName;
};
