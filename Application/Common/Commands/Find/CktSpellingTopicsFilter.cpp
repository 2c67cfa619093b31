/*
 * Turns a family number into the phase bits with which the base filter selects topics, both at
 * construction and when SetFamily changes it.
 */
#include "CktSpellingTopicsFilter.h"

IMPLEMENT_RUNTIME_CLASS(CktSpellingTopicsFilter, CktFindAndReplaceTopicsFilter)

CktSpellingTopicsFilter::CktSpellingTopicsFilter(CktView* view, int32_t family, bool searchCollapsed)
    : CktFindAndReplaceTopicsFilter(view, PhasesOf(family), searchCollapsed), m_family(family)
{
}

CktSpellingTopicsFilter::~CktSpellingTopicsFilter() = default;

uint32_t CktSpellingTopicsFilter::PhasesOf(int32_t family)
{
    if (family == kFamilyMainTree)
        return kMainTree;
    return family == kFamilyFloatingLabels ? uint32_t{kFloatingTrees} : 0u;
}

void CktSpellingTopicsFilter::SetFamily(int32_t family)
{
    // Number and phases change together, or GetFamily would report a family that the base filter
    // is not using.
    m_family = family;
    SetPhases(PhasesOf(family));
}
