/*
 * Draws the map's legend as a branch of topics: a legend topic, below it one topic per marker
 * list, and below that one topic per marker showing its name and its value. ExecuteOnObject makes
 * the legend topic, optionally collects the values in use, then runs InsertGroup over each list it
 * shows. Topics and values are made by running other commands through CktCommand::Process.
 * Priorities come first, then completion, icons, fill colours, font colours and text labels.
 */
#include "CktInsertLegendCommand.h"

#include "CktAppDataModelUtilities.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktColorCommand.h"
#include "CktDocument.h"
#include "CktFillColorMarker.h"
#include "CktFillColorMarkerCollection.h"
#include "CktFillColorProperty.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktIconMarkerCollection.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetCollection.h"
#include "CktInsertIconCommand.h"
#include "CktInsertTopicCommand.h"
#include "CktMap.h"
#include "CktMarkerUtilities.h"
#include "CktMarkerValueMaps.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktTaskCommand.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkerCollection.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskPriorityProperty.h"
#include "CktTextColorMarker.h"
#include "CktTextColorMarkerCollection.h"
#include "CktTextColorProperty.h"
#include "CktTextCommand.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

#include <functional>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInsertLegendCommand, CktObjectCollectionCommand)

CktInsertLegendCommand::CktInsertLegendCommand(CktDocument* document) : CktObjectCollectionCommand(document, true, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERTTOPIC"));
    CktApplicationOptions* options = CktApplication::GetOptions();
    // Without application options the whole legend is shown; otherwise the flag decides between
    // all markers and those in use.
    m_includeAll = options == nullptr || options->GetFlag(kOptionFlagInsertAllMapMarkersInLenged);
}

CktInsertLegendCommand::~CktInsertLegendCommand() = default;

bool CktInsertLegendCommand::CanExecute()
{
    if (m_pDocument == nullptr || (!m_pDocument->IsMapDocument() && !m_pDocument->IsMapTemplateDocument()))
        return false;
    // Asks a throwaway insert command, so the legend is allowed exactly where that command would
    // be.
    return CktInsertTopicCommand(m_pDocument).CanExecute();
}

CktTopic* CktInsertLegendCommand::InsertChild(CktTopic* parent, const CString& text)
{
    CktInsertTopicCommand insert(m_pDocument, parent);
    insert.m_mode = CktInsertTopicCommand::kSubTopic;
    insert.SetText(text);
    // Group and marker topics are not selected as they are made; the legend topic is inserted
    // without this call and so keeps the insert command's own setting.
    insert.SetSelectNewTopic(false);
    CktCommand::Process(&insert);
    // Passes on a null result when no topic was made; InsertGroup tests for it.
    return insert.GetNewTopic();
}

namespace CktInsertLegendDetail {

CString NameOf(CktNameProperty* name, const __CFString* fallback)
{
    CString text = name != nullptr ? name->m_name.GetValue() : CString();
    // A missing name property and an empty name are treated alike. With a null fallback the title
    // stays empty.
    if (text.IsEmpty() && fallback != nullptr)
        text.LoadString(fallback);
    return text;
}

// One list of the legend: its group topic is made before the first marker shown.
template <class TCollection, class Shown, class Fill>
void InsertGroup(TCollection* markers, const CString& title, Shown shown, Fill fill,
                 const std::function<CktTopic*(CktTopic*, const CString&)>& insert, CktTopic* legend)
{
    // Stays null until a marker passes the test, so a list with nothing to show leaves no empty
    // group topic. With three markers of which only the second is in use, the first is skipped,
    // the group is made at the second, and the third is skipped.
    CktTopic* group = nullptr;
    for (POSITION position = markers != nullptr ? markers->GetHeadPosition() : nullptr; position != nullptr;) {
        auto* marker = markers->GetNext(position);
        if (!shown(marker))
            continue;
        // Without a group topic there is no parent for the markers, so the rest of the list is
        // given up. A single marker topic that fails is merely passed over below.
        if (group == nullptr && (group = insert(legend, title)) == nullptr)
            return;
        if (CktTopic* topic = insert(group, marker->GetNameProperty()->m_name.GetValue()))
            fill(marker, topic);
    }
}

}  // namespace CktInsertLegendDetail

void CktInsertLegendCommand::ExecuteOnObject(CktDataModelObject* object)
{
    using namespace CktInsertLegendDetail;
    CktInsertTopicCommand insertLegend(m_pDocument, object);
    insertLegend.m_mode = CktInsertTopicCommand::kSubTopic;
    CString title = m_text;
    // The caller's text wins; only an empty one is replaced by the standard title.
    if (title.IsEmpty())
        title.LoadString(CFSTR("IDS_MAP_MARKERS_LEGEND"));
    insertLegend.SetText(title);
    CktCommand::Process(&insertLegend);
    CktTopic* legendTopic = insertLegend.GetNewTopic();
    // Everything else hangs below this topic, so without it nothing more is inserted.
    if (legendTopic == nullptr)
        return;
    // Stays empty when all markers are shown; the tests below check that flag first and then never
    // look in here.
    CktMarkerValueMaps used(CktMarkerValueMaps::kAll);
    // Collected before any marker topic exists. Later, the priorities, icons and colours set on
    // the legend's own topics would count as being in use.
    if (!m_includeAll)
        CktMarkerUtilities::CollectTopicMarkers(m_pDocument, false, used, false, true);
    CktMarkersSetGroupProperty* legend = m_pDocument->GetMap()->GetMarkersSetGroupProperty();
    // Wraps the member function so that InsertGroup, a free template, can make topics without
    // knowing the command.
    const std::function<CktTopic*(CktTopic*, const CString&)> insert = [this](CktTopic* parent, const CString& text) {
        return InsertChild(parent, text);
    };
    const bool all = m_includeAll;
    CktDocument* document = m_pDocument;

    // Each call pairs a test, which looks the marker's value up among those in use, with a fill
    // step, which gives the new topic that same value.
    InsertGroup(
        legend->GetTaskPriorityMarkers(), NameOf(legend->GetTaskPriorityMarkersNameProperty(), CFSTR("IDS_MAP_MARKER_TASK_PRIORITY_GROUP")),
        [&](CktTaskPriorityMarker* m) { return all || used.m_priorities.count(m->GetTaskPriorityProperty()->m_taskPriority.GetValue()) != 0; },
        [&](CktTaskPriorityMarker* m, CktTopic* topic) {
            CktTaskCommand task(document, topic);
            task.SetPriority(m->GetTaskPriorityProperty()->m_taskPriority.GetValue());
            CktCommand::Process(&task);
        },
        insert, legendTopic);
    InsertGroup(
        legend->GetTaskPercentageMarkers(),
        NameOf(legend->GetTaskPercentageMarkersNameProperty(), CFSTR("IDS_MAP_MARKER_TASK_COMPLETE_GROUP")),
        [&](CktTaskPercentageMarker* m) {
            // The legend stores a percentage while the collected values are completion steps, so
            // it is converted before the lookup. The fill step below sets the percentage as
            // stored.
            return all
                   || used.m_percentages.count(CktAppDataModelUtilities::PercentToTaskPercentage(m->GetTaskPercentageProperty()->m_taskPercentage.GetValue()))
                          != 0;
        },
        [&](CktTaskPercentageMarker* m, CktTopic* topic) {
            CktTaskCommand task(document, topic);
            task.SetPercentComplete(m->GetTaskPercentageProperty()->m_taskPercentage.GetValue());
            CktCommand::Process(&task);
        },
        insert, legendTopic);
    // Icons are compared by signature, not by image object, so a legend icon matches a topic's
    // icon although the two are separate objects. Both lambdas serve the icon groups and the loose
    // icons alike.
    const auto iconShown = [&](CktIconMarker* m) { return all || used.m_icons.count(CktMarkerUtilities::SignatureOf(m)) != 0; };
    const auto iconFill = [&](CktIconMarker* m, CktTopic* topic) {
        // The -1 lets the icon take its own place. An image object of another class gives null
        // here; the insert command then does nothing and the topic shows only its name.
        CktInsertIconCommand icon(document, topic, dynamic_cast<CktGraphicsImage*>(m->GetImageObject()), -1);
        CktCommand::Process(&icon);
    };
    CktIconMarkersSetCollection* sets = legend->GetIconMarkersSets();
    // Every icon group of the legend gets a topic of its own, with the standard title standing in
    // for an empty name.
    for (POSITION position = sets->GetHeadPosition(); position != nullptr;) {
        CktIconMarkersSet* set = sets->GetNext(position);
        InsertGroup(set->GetIconMarkers(), NameOf(set->GetNameProperty(), CFSTR("IDS_MAP_MARKER_ICON_GROUP")), iconShown, iconFill, insert,
                    legendTopic);
    }
    // Icons outside any group follow under one shared topic.
    InsertGroup(legend->GetIconMarkers(), NameOf(legend->GetIconMarkersNameProperty(), CFSTR("IDS_MAP_MARKER_SINGLE_ICON_GROUP")), iconShown,
                iconFill, insert, legendTopic);
    InsertGroup(
        legend->GetFillColorMarkers(), NameOf(legend->GetFillColorMarkersNameProperty(), CFSTR("IDS_MAP_MARKER_FILL_COLOR_GROUP")),
        [&](CktFillColorMarker* m) { return all || used.m_fillColors.count(m->GetFillColorProperty()->m_fillColor.GetValue()) != 0; },
        [&](CktFillColorMarker* m, CktTopic* topic) {
            CktColorCommand color(document, topic);
            color.SetFillColor(m->GetFillColorProperty()->m_fillColor.GetValue());
            CktCommand::Process(&color);
        },
        insert, legendTopic);
    // Font colours go through the text command, whereas fill colours use the colour command.
    InsertGroup(
        legend->GetTextColorMarkers(), NameOf(legend->GetTextColorMarkersNameProperty(), CFSTR("IDS_MAP_MARKER_TEXT_COLOR_GROUP")),
        [&](CktTextColorMarker* m) { return all || used.m_textColors.count(m->GetTextColorProperty()->m_textColor.GetValue()) != 0; },
        [&](CktTextColorMarker* m, CktTopic* topic) {
            CktTextCommand text(document, topic);
            text.SetFontColor(m->GetTextColorProperty()->m_textColor.GetValue());
            CktCommand::Process(&text);
        },
        insert, legendTopic);
    CktTextLabelMarkersSetCollection* labelSets = legend->GetTextLabelMarkersSets();
    for (POSITION position = labelSets->GetHeadPosition(); position != nullptr;) {
        CktTextLabelMarkersSet* set = labelSets->GetNext(position);
        // A text label has no value beyond its name, which is already the topic's text, so the
        // fill step is empty. There is no standard title either, and a group without a name gets a
        // topic with empty text.
        InsertGroup(
            set->GetTextLabelMarkers(), NameOf(set->GetNameProperty(), nullptr),
            [&](CktTextLabelMarker* m) { return all || used.m_textLabels.count(m->GetNameProperty()->m_name.GetValue()) != 0; },
            [](CktTextLabelMarker*, CktTopic*) {}, insert, legendTopic);
    }
}
