// A view as the document that keeps it knows it: its index among the document's views, the view
// itself for the layers above, and the first topic it shows. CktView is the concrete one.
#pragma once

#include "CObject.h"

#include <cstdint>

class CktTopic;
class CktView;

class CktDocumentView : public CObject {
    DECLARE_RUNTIME_CLASS(CktDocumentView)
public:
    explicit CktDocumentView(uint32_t viewIndex) : m_viewIndex(viewIndex) {}
    ~CktDocumentView() override;
    CktDocumentView(const CktDocumentView&) = delete;
    CktDocumentView& operator=(const CktDocumentView&) = delete;

    uint32_t GetViewIndex() const { return m_viewIndex; }
    void SetViewIndex(uint32_t viewIndex) { m_viewIndex = viewIndex; }

    virtual CktView* GetView() = 0;
    // The first topic the view shows in a walk that starts at the topic: the topic itself when
    // the view shows it.
    virtual CktTopic* GetFirstVisibleTopic(CktTopic* start) = 0;

protected:
    uint32_t m_viewIndex;
};
