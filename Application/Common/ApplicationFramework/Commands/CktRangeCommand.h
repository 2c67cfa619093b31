// The base of the property commands that act on a set of objects held as a data-model range.
#pragma once

#include "CktCommand.h"

class CktDataModelObject;
class CktDataModelRange;

class CktRangeCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktRangeCommand)
public:
    // The range of the view's selection (-1: the active view), not owned.
    CktRangeCommand(CktDocument* document, int32_t viewIndex);
    // The given range, not owned.
    CktRangeCommand(CktDocument* document, CktDataModelRange* range);
    // A new range holding the one object, owned.
    CktRangeCommand(CktDocument* document, CktDataModelObject* object);
    ~CktRangeCommand() override;

    CktDataModelRange* GetRange() const { return m_pRange; }
    int32_t GetViewIndex() const { return m_viewIndex; }

protected:
    int32_t m_viewIndex;
    CktDataModelRange* m_pRange = nullptr;
    bool m_ownsRange = false;
};
