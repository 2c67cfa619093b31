#include "CktStaticMarkerGroup.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktStaticMarkerGroup, CObject)

CktStaticMarkerGroup::CktStaticMarkerGroup() = default;

CktStaticMarkerGroup::~CktStaticMarkerGroup() = default;
