// A view of a document: its index in the document's views, under which the map keeps the view's
// group (selection, zoom, scroll position).
#pragma once

#include "CObject.h"

#include <cstdint>

class CktView : public CObject {
    DECLARE_RUNTIME_CLASS(CktView)
public:
    explicit CktView(uint32_t viewIndex = 0);
    ~CktView() override;

    uint32_t GetViewIndex() const { return m_viewIndex; }
    void SetViewIndex(uint32_t viewIndex) { m_viewIndex = viewIndex; }

private:
    uint32_t m_viewIndex;
};
