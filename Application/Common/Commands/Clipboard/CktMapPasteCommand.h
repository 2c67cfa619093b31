// Pastes what the pasteboard offers as floating topics of the central topic, placed at a point
// of the map and stacked 10 apart: the last empty place clicked in the document, or the click
// point of the active view.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktMapPasteCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktMapPasteCommand)
public:
    explicit CktMapPasteCommand(CktDocument* document);
    ~CktMapPasteCommand() override;

    void SetUseClickPoint(bool useClickPoint) { m_useClickPoint = useClickPoint; }
    void SetReadMode(uint32_t mode) { m_readMode = mode; }
    bool CanExecute() override;
    void Execute() override;

private:
    // Where the first pasted topic goes; false when there is no such point.
    bool GetStartPoint(float& x, float& y) const;

    bool m_useClickPoint = false;
    uint32_t m_readMode = 0;
};
