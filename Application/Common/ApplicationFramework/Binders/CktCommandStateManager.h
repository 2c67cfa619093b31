// The command states of one document, one per command class, made on first request.
#pragma once

#include "CObject.h"

#include <map>

class CktCommandState;
class CktDocument;
struct CRuntimeClass;

class CktCommandStateManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktCommandStateManager)
public:
    explicit CktCommandStateManager(CktDocument* document);
    ~CktCommandStateManager() override;
    CktCommandStateManager(const CktCommandStateManager&) = delete;
    CktCommandStateManager& operator=(const CktCommandStateManager&) = delete;

    // Made through the class's factory, given the document and initialised once; null for a
    // class that makes no command state.
    CktCommandState* GetCommandState(const CRuntimeClass* stateClass);

private:
    CktDocument* m_pDocument;
    std::map<const CRuntimeClass*, CktCommandState*> m_states;
};
