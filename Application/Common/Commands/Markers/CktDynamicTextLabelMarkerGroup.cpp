/*
 * Supplies the runtime class by which this tag, which holds no data, is recognised.
 */
#include "CktDynamicTextLabelMarkerGroup.h"

IMPLEMENT_RUNTIME_CLASS(CktDynamicTextLabelMarkerGroup, CObject)

CktDynamicTextLabelMarkerGroup::CktDynamicTextLabelMarkerGroup() = default;

CktDynamicTextLabelMarkerGroup::~CktDynamicTextLabelMarkerGroup() = default;
