// Changes the options of an icon group of the legend: mutually exclusive and read-only. The new
// options start as the group's own; the caller sets them before the command runs.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktIconMarkersSet;

class CktIconMarkerGroupOptionsCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktIconMarkerGroupOptionsCommand)
public:
    CktIconMarkerGroupOptionsCommand(CktDocument* document, CktIconMarkersSet* group);
    ~CktIconMarkerGroupOptionsCommand() override;

    void SetMutuallyExclusive(bool exclusive) { m_mutuallyExclusive = exclusive; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // A read-only group may only lose its read-only flag.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktIconMarkersSet* m_pGroup;
    bool m_mutuallyExclusive = false;
    bool m_readOnly = false;
};
