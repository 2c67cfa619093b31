// Shows one map view faded or unfaded; changes no document data.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktView;

class CktFadeMapCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktFadeMapCommand)
public:
    // A negative index: the active view. The flag starts as the view's present fade state.
    CktFadeMapCommand(CktDocument* document, int32_t viewIndex);
    ~CktFadeMapCommand() override;

    bool GetFade() const { return m_fade; }
    void SetFade(bool fade) { m_fade = fade; }

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktView* m_pView = nullptr;
    bool m_fade = false;
};
