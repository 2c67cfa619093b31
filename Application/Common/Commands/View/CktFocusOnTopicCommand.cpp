/*
 * Runs a chain of smaller commands that collapse, expand, zoom and scroll a map view around one
 * topic. Execute first reduces the rest of the map, then opens the topic by one of three ways
 * chosen from m_level and m_collapseOthers, lays the map out, and measures the result to pick a
 * zoom step and a scroll position. Each step relies on the one before: measuring needs a current
 * layout, and scrolling needs the final zoom. The selection command is prepared early but
 * processed last.
 */
#include "CktFocusOnTopicCommand.h"

#include "CktAppDataModelUtilities.h"
#include "CktDocument.h"
#include "CktHostView.h"
#include "CktLevelOfDetailCommand.h"
#include "CktMakeDataModelObjectVisibleCommand.h"
#include "CktMapViewController.h"
#include "CktMapViewZoom.h"
#include "CktRelationship.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "CktZoomCommand.h"
#include "EktTopicSide.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktFocusOnTopicCommand, CktObjectCollectionCommand)

CktFocusOnTopicCommand::CktFocusOnTopicCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_FOCUS"));
}

CktFocusOnTopicCommand::~CktFocusOnTopicCommand() = default;

void CktFocusOnTopicCommand::RunLevel(CktDataModelObject* object, int32_t level, bool unselectHidden)
{
    CktLevelOfDetailCommand command(m_pDocument, object);
    command.SetLevel(level);
    command.m_unselectHidden = unselectHidden;
    CktCommand::ProcessInDocument(&command);
}

// Collapses the visible children of a topic, floating ones included, and goes on below each of
// them. Children that are not visible are skipped together with all that hangs below them.
void CktFocusOnTopicCommand::CollapseShown(CktTopic* topic)
{
    for (CktTopicCollection* list : {topic->GetSubTopics(), topic->GetFloatingTopics()}) {
        for (POSITION pos = list != nullptr ? list->GetHeadPosition() : nullptr; pos != nullptr;) {
            CktTopic* child = list->GetNext(pos);
            if (!m_pDocument->GetActiveView()->IsObjectVisible(child, true))
                continue;
            RunLevel(child, 0, false);
            CollapseShown(child);
        }
    }
}

// The larger of the height and width ratios, so above 1 the topic does not fit in at least one
// direction. Bounds of 900 by 300 in a visible area of 600 by 600 give 1.5. Without a visible area
// the result is 0, which Execute takes as no reason to zoom.
float CktFocusOnTopicCommand::Overflow(CktMapViewController* controller, CktTopic* topic)
{
    CktHostView* host = controller->GetHostView();
    const CktFloatRect visible = host != nullptr ? host->GetVisibleRect() : CktFloatRect();
    if (visible.width <= 0.0f || visible.height <= 0.0f)
        return 0.0f;
    const CktFloatRect bounds = CktAppDataModelUtilities::GetObjectsBounds(controller, topic);
    return std::max(bounds.height / visible.height, bounds.width / visible.width);
}

// Opens one more level at a time until the bounds overflow the window or the level passes the
// depth. An overflow below 1.1 is kept; from 1.1 on the last level is taken back, but level 1
// always stays. With ratios 0.7, 0.9 and 1.3 for levels 1 to 3, level 2 remains.
void CktFocusOnTopicCommand::FitLevels(CktMapViewController* controller, CktTopic* topic)
{
    const int32_t depth = static_cast<int32_t>(CktAppDataModelUtilities::GetFilteredSubTreeDepth(topic, controller, true));
    for (int32_t level = 1;; ++level) {
        RunLevel(topic, level, false);
        // The bounds are measured from the layout, so it must be renewed after every change of
        // level.
        controller->Layout();
        const float ratio = Overflow(controller, topic);
        if (ratio > 1.0f) {
            if (ratio >= 1.1f && level >= 2)
                RunLevel(topic, level - 1, false);
            break;
        }
        if (level > depth)
            break;
    }
}

void CktFocusOnTopicCommand::Execute()
{
    auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
    CktTopic* topic = GetLastTopic();
    CktTopic* central = m_pDocument->GetCentralTopic();
    if (controller == nullptr || topic == nullptr || central == nullptr)
        return;
    if (m_collapseOthers) {
        RunLevel(central, 1, false);
        CollapseShown(central);
    }
    CktSelectionCommand selection(m_pDocument);
    selection.SelectTopic(topic);

    // These two levels do not open the way down from the central topic below, so a topic inside a
    // collapsed branch has to be made visible first.
    if (m_level == -1 || m_level == -2) {
        CktMakeDataModelObjectVisibleCommand visible(m_pDocument, topic);
        CktCommand::ProcessInDocument(&visible);
    }
    if (m_level == -2) {
        FitLevels(controller, topic);
    } else if (m_level == -1 || !m_collapseOthers) {
        RunLevel(topic, m_level, false);
    } else {
        // From the central topic down to the topic, each object on the way shows the level.
        std::vector<CktDataModelObject*> path;
        for (CktDataModelObject* walk = topic; walk != nullptr; walk = walk->GetParentDataModelObject()) {
            // A topic that hangs on a relationship has no topic as direct parent; the walk goes on
            // from the relationship's first connected object.
            if (walk->IsKindOf(&CktRelationship::classCktRelationship))
                walk = static_cast<CktRelationship*>(walk)->GetConnectionObject(0);
            if (walk == nullptr || !walk->IsKindOf(&CktTopic::classCktTopic))
                break;
            path.push_back(walk);
            if (walk == central)
                break;
        }
        // The order matters: a level of 1 on a parent collapses its children, and the child's own
        // turn then opens it again. From the bottom up, the parent would close what was just
        // opened.
        for (auto it = path.rbegin(); it != path.rend(); ++it)
            RunLevel(*it, m_level, false);
    }
    controller->Layout();
    controller->Refresh();

    const float ratio = Overflow(controller, topic);
    // At most one step of 0.08 per run: a ratio of 0.4 at factor 1.0 gives 1.08, a ratio of 1.3
    // gives 0.92. Ratios above 0.5 and up to 1 leave the zoom alone.
    const float factor = CktMapViewZoom::GetZoomFactor(controller);
    float zoom = factor;
    if (ratio > 0.0f && ratio <= 0.5f && factor < 1.2f)
        zoom = factor + 0.08f;
    else if (ratio > 1.0f && factor > 0.75f)
        zoom = factor - 0.08f;
    if (zoom != factor) {
        CktZoomCommand command(m_pDocument);
        command.SetZoomFactor(zoom);
        CktCommand::ProcessInDocument(&command);
    }

    CktHostView* host = controller->GetHostView();
    const CktFloatRect rect = controller->GetTopicViewCache(topic)->m_topicRect;
    if (host != nullptr) {
        if (m_scrollMode == -1) {
            if (m_centre) {
                host->CenterOnPoint({rect.GetMidX(), rect.GetMidY()}, 0);
                controller->ScrollToObject(topic);
            } else {
                host->ScrollRectToVisible(rect);
            }
        } else if (m_scrollMode < 1) {
            // The central topic is centred by the map's origin, other topics by the middle of
            // their rectangle.
            const bool isCentral = topic == central;
            host->CenterOnPoint(isCentral ? CktFloatPoint{0.0f, 0.0f} : CktFloatPoint{rect.GetMidX(), rect.GetMidY()},
                                isCentral ? 0 : (topic->GetTopicSide() == TopicSideRight ? 1 : 2));
        } else {
            CktFloatRect area = CktAppDataModelUtilities::GetObjectsBounds(controller, topic);
            area.Inflate(15.0f, 15.0f);
            host->ScrollRectToVisible(area);
        }
    }
    CktCommand::ProcessInDocument(&selection);
}
