// Visible topics of the main tree: topics in floating trees are neither reported nor opened.
#pragma once

#include "CktVisibleTopicsFilter.h"

class CktIntegralTopicsFilter : public CktVisibleTopicsFilter {
    DECLARE_RUNTIME_CLASS(CktIntegralTopicsFilter)
public:
    CktIntegralTopicsFilter(CktView* view, bool ignoreCollapsed);
    ~CktIntegralTopicsFilter() override;

    bool AcceptTopic(CktTopic* topic) override;
    bool AcceptSubTopics(CktTopic* topic) override;
};
