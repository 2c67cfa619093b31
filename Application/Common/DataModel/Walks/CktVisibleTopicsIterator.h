// A topic walk over what a view shows: it owns a visible-topics filter for the view.
#pragma once

#include "CktTopicIterator.h"

class CktView;
class CktVisibleTopicsFilter;

class CktVisibleTopicsIterator : public CktTopicIterator {
    DECLARE_RUNTIME_CLASS(CktVisibleTopicsIterator)
public:
    CktVisibleTopicsIterator(CktView* view, CktTopic* start, const CktTopicIteratorOptions* options, bool ignoreCollapsed);
    CktVisibleTopicsIterator(CktView* view, CktMap* map, const CktTopicIteratorOptions* options, bool ignoreCollapsed);
    CktVisibleTopicsIterator(CktView* view, CktTopicCollection* collection, const CktTopicIteratorOptions* options, bool ignoreCollapsed);
    ~CktVisibleTopicsIterator() override;
    // A copy would share m_pFilter and both destructors would delete it, so copying is disabled.
    CktVisibleTopicsIterator(const CktVisibleTopicsIterator&) = delete;
    CktVisibleTopicsIterator& operator=(const CktVisibleTopicsIterator&) = delete;

private:
    // Owned here: allocated in the constructors' initializer lists, lent to the base through
    // SetFilter and deleted by the destructor. It stays the same object for the iterator's whole
    // life.
    CktVisibleTopicsFilter* m_pFilter;
};
