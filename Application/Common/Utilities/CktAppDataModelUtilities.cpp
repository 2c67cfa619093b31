#include "CktAppDataModelUtilities.h"

#include "CktTopicMapViewCache.h"

CktFloatRect CktAppDataModelUtilities::GetTopicInnerRect(const CktTopicMapViewCache& record)
{
    const CktFloatRect& rect = record.m_topicRect;
    const CktFloatMargin& margins = record.m_structureMargins;
    return CktFloatRect(rect.x + record.m_secondSideExtension.width + margins.left, rect.y + margins.top,
                        rect.width - (record.m_firstSideExtension.width + record.m_secondSideExtension.width) - (margins.left + margins.right),
                        rect.height - (margins.top + margins.bottom));
}
