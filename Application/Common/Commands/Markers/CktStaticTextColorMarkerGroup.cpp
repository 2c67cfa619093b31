/*
 * Gives the text colour tag a runtime class of its own beneath the base.
 */
#include "CktStaticTextColorMarkerGroup.h"

IMPLEMENT_RUNTIME_CLASS(CktStaticTextColorMarkerGroup, CktStaticMarkerGroup)

CktStaticTextColorMarkerGroup::CktStaticTextColorMarkerGroup() = default;

CktStaticTextColorMarkerGroup::~CktStaticTextColorMarkerGroup() = default;
