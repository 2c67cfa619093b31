/*
 * Sets up a topic walk from a start topic, a map or a collection, and restricts it with a
 * CktVisibleTopicsFilter built for the given view.
 */
#include "CktVisibleTopicsIterator.h"

#include "CktVisibleTopicsFilter.h"

IMPLEMENT_RUNTIME_CLASS(CktVisibleTopicsIterator, CktTopicIterator)

CktVisibleTopicsIterator::CktVisibleTopicsIterator(CktView* view, CktTopic* start, const CktTopicIteratorOptions* options, bool ignoreCollapsed)
    : CktTopicIterator(start, options), m_pFilter(new CktVisibleTopicsFilter(view, ignoreCollapsed))
{
    SetFilter(m_pFilter);
}

CktVisibleTopicsIterator::CktVisibleTopicsIterator(CktView* view, CktMap* map, const CktTopicIteratorOptions* options, bool ignoreCollapsed)
    : CktTopicIterator(map, options), m_pFilter(new CktVisibleTopicsFilter(view, ignoreCollapsed))
{
    SetFilter(m_pFilter);
}

CktVisibleTopicsIterator::CktVisibleTopicsIterator(CktView* view, CktTopicCollection* collection, const CktTopicIteratorOptions* options,
                                                   bool ignoreCollapsed)
    : CktTopicIterator(collection, options), m_pFilter(new CktVisibleTopicsFilter(view, ignoreCollapsed))
{
    SetFilter(m_pFilter);
}

CktVisibleTopicsIterator::~CktVisibleTopicsIterator()
{
    // The base part outlives this body, so the filter is taken off it before being deleted. In the
    // other order the base would still hold a pointer to freed memory.
    SetFilter(nullptr);
    delete m_pFilter;
}
