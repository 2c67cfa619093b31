#include "CktDynamicMarker.h"

#include "CktDynamicFillColorMarker.h"
#include "CktDynamicIconMarker.h"
#include "CktDynamicIconMarkerGroup.h"
#include "CktDynamicTaskCategoryMarker.h"
#include "CktDynamicTaskPercentageMarker.h"
#include "CktDynamicTaskPriorityMarker.h"
#include "CktDynamicTaskResourceMarker.h"
#include "CktDynamicTextColorMarker.h"
#include "CktDynamicTextLabelMarker.h"
#include "CktDynamicTextLabelMarkerGroup.h"
#include "CktStaticFillColorMarkerGroup.h"
#include "CktStaticIconMarkerGroup.h"
#include "CktStaticTaskCategoryMarkerGroup.h"
#include "CktStaticTaskPercentageMarkerGroup.h"
#include "CktStaticTaskPriorityMarkerGroup.h"
#include "CktStaticTaskResourceMarkerGroup.h"
#include "CktStaticTextColorMarkerGroup.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDynamicMarker, CObject)

CktDynamicMarker::CktDynamicMarker() = default;

CktDynamicMarker::~CktDynamicMarker() = default;

namespace CktDynamicMarkerRegistration {
// The records and the group tags are registered together, in this order, when the program loads.
const bool Registered = [] {
    for (const CRuntimeClass* record :
         {CktDynamicMarker::GetThisClass(), CktDynamicTextColorMarker::GetThisClass(), CktDynamicFillColorMarker::GetThisClass(),
          CktDynamicTaskPriorityMarker::GetThisClass(), CktDynamicTaskPercentageMarker::GetThisClass(),
          CktDynamicTaskResourceMarker::GetThisClass(), CktDynamicTaskCategoryMarker::GetThisClass(),
          CktDynamicIconMarker::GetThisClass(), CktDynamicTextLabelMarker::GetThisClass(), CktStaticMarkerGroup::GetThisClass(),
          CktStaticTextColorMarkerGroup::GetThisClass(), CktStaticFillColorMarkerGroup::GetThisClass(),
          CktStaticTaskPriorityMarkerGroup::GetThisClass(), CktStaticTaskPercentageMarkerGroup::GetThisClass(),
          CktStaticTaskResourceMarkerGroup::GetThisClass(), CktStaticTaskCategoryMarkerGroup::GetThisClass(),
          CktStaticIconMarkerGroup::GetThisClass(), CktDynamicIconMarkerGroup::GetThisClass(),
          CktDynamicTextLabelMarkerGroup::GetThisClass()})
        CRuntimeClass::RegisterClass(record);
    return true;
}();
}  // namespace CktDynamicMarkerRegistration
