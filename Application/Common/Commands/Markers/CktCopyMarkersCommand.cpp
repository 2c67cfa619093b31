/*
 * Replaces one document's legend by a copy of another's. Execute builds a marker set from the
 * source legend, clones it into the target document's context and then either moves the clone's
 * entries into the legend the map has or gives the map the whole cloned legend. The source
 * document is only read. XML failures are caught and reported here, so callers learn the outcome
 * from IsCopied.
 */
#include "CktCopyMarkersCommand.h"

#include "CktApplication.h"
#include "CktDocument.h"
#include "CktHostApplication.h"
#include "CktMap.h"
#include "CktMarkersSet.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktFillColorMarker.h"
#include "CktFillColorMarkerCollection.h"
#include "CktIconMarker.h"
#include "CktIconMarkerCollection.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetCollection.h"
#include "CktNameProperty.h"
#include "CktTaskCategoryMarker.h"
#include "CktTaskCategoryMarkerCollection.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkerCollection.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskResourceMarker.h"
#include "CktTaskResourceMarkerCollection.h"
#include "CktTextColorMarker.h"
#include "CktTextColorMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktXmlException.h"
#include "CktXmlNodeOwner.h"

#include <CoreFoundation/CFString.h>

#include <cstdio>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktCopyMarkersCommand, CktCommand)

CktCopyMarkersCommand::CktCopyMarkersCommand(CktDocument* target, CktDocument* source) : CktCommand(target), m_pSource(source)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_STORE_DOCUMENT"));
}

CktCopyMarkersCommand::~CktCopyMarkersCommand() = default;

void CktCopyMarkersCommand::ReportError(const CString& description)
{
    CktApplication* application = CktApplication::GetApplication();
    CktHostApplication* host = application != nullptr ? application->GetHostApplication() : nullptr;
    // Without an application or a host there is nobody to show a box to, so the text goes to
    // stderr as UTF-8.
    if (host != nullptr)
        host->MessageBox(description, CktHostApplication::kMessageBoxWarning);
    else
        std::fprintf(stderr, "%s\n", description.GetUTF8().c_str());
}

namespace CktCopyMarkersDetail {

// Replaces the entries of one list by those of the same list of another legend, as recorded
// changes: the former entries are deleted, the others moved over.
template <class TCollection>
void TakeOverList(TCollection* current, TCollection* incoming)
{
    // The entries are gathered before any is deleted, so the walk never stands on an entry that is
    // going away.
    std::vector<decltype(current->GetHead())> former;
    for (POSITION position = current->GetHeadPosition(); position != nullptr;)
        former.push_back(current->GetNext(position));
    for (auto* entry : former)
        entry->Delete();
    // Taking from the head and adding at the tail keeps the order. With A, B in the map and X, Y,
    // Z coming in, A and B are deleted, then the map's list becomes X, Y, Z and the incoming list
    // ends empty.
    while (!incoming->IsEmpty())
        current->AddTail(incoming->RemoveHead());
}

void TakeOverName(CktNameProperty* current, CktNameProperty* incoming)
{
    // An equal name is not written again, which spares a change that alters nothing.
    if (current->m_name.GetValue() != incoming->m_name.GetValue())
        current->m_name.SetValue(incoming->m_name.GetValue());
}

// The map's legend takes the content of the other legend, so that one undo step gives it back.
void TakeOver(CktMarkersSetGroupProperty* current, CktMarkersSetGroupProperty* incoming)
{
    // Nine lists move, then seven names. Icon sets and text-label sets have no name here because
    // each set carries its own name property and brings it along. A further kind of legend list
    // needs a line here, or the map would keep its former entries of that kind.
    TakeOverList(current->GetIconMarkersSets(), incoming->GetIconMarkersSets());
    TakeOverList(current->GetTextLabelMarkersSets(), incoming->GetTextLabelMarkersSets());
    TakeOverList(current->GetIconMarkers(), incoming->GetIconMarkers());
    TakeOverList(current->GetFillColorMarkers(), incoming->GetFillColorMarkers());
    TakeOverList(current->GetTextColorMarkers(), incoming->GetTextColorMarkers());
    TakeOverList(current->GetTaskPercentageMarkers(), incoming->GetTaskPercentageMarkers());
    TakeOverList(current->GetTaskPriorityMarkers(), incoming->GetTaskPriorityMarkers());
    TakeOverList(current->GetTaskCategoryMarkers(), incoming->GetTaskCategoryMarkers());
    TakeOverList(current->GetTaskResourceMarkers(), incoming->GetTaskResourceMarkers());
    TakeOverName(current->GetIconMarkersNameProperty(), incoming->GetIconMarkersNameProperty());
    TakeOverName(current->GetFillColorMarkersNameProperty(), incoming->GetFillColorMarkersNameProperty());
    TakeOverName(current->GetTextColorMarkersNameProperty(), incoming->GetTextColorMarkersNameProperty());
    TakeOverName(current->GetTaskPercentageMarkersNameProperty(), incoming->GetTaskPercentageMarkersNameProperty());
    TakeOverName(current->GetTaskPriorityMarkersNameProperty(), incoming->GetTaskPriorityMarkersNameProperty());
    TakeOverName(current->GetTaskCategoryMarkersNameProperty(), incoming->GetTaskCategoryMarkersNameProperty());
    TakeOverName(current->GetTaskResourceMarkersNameProperty(), incoming->GetTaskResourceMarkersNameProperty());
}

}  // namespace CktCopyMarkersDetail

void CktCopyMarkersCommand::Execute()
{
    // Cleared first, so that an early return or an exception in a repeated run does not leave the
    // result of the previous one.
    m_copied = false;
    CktMap* source = m_pSource != nullptr ? m_pSource->GetMap() : nullptr;
    CktMap* target = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    if (source == nullptr || target == nullptr)
        return;
    try {
        // The first copy is made in the source's context, and only its clone belongs to the
        // target's. Moving entries straight from the source would empty the source legend.
        CktXmlNodeOwner<CktXmlElement> sourceCopy(CktMarkersSet::New(m_pSource->GetContext(), source->GetMarkersSetGroupProperty()));
        CktXmlNodeOwner<CktXmlElement> copy(sourceCopy->CloneToContext(m_pDocument->GetContext()));
        // The intermediate copy is no longer needed once the clone exists.
        sourceCopy.reset();
        // The clone comes back as a general element; one that is not a marker set ends the command
        // with m_copied false.
        auto* markersSet = dynamic_cast<CktMarkersSet*>(copy.get());
        if (markersSet == nullptr)
            return;
        // An existing legend object stays in place and only its content changes. A map without one
        // receives the clone's legend, detached first so that it does not go away with the clone
        // at the end of this block.
        if (target->HasMarkersSetGroupProperty())
            CktCopyMarkersDetail::TakeOver(target->GetMarkersSetGroupProperty(), markersSet->GetMarkersSetGroupProperty());
        else
            target->SetMarkersSetGroupProperty(markersSet->DetachMarkersSetGroupProperty());
        // Reached only after the whole takeover, so an exception on the way leaves it false.
        m_copied = true;
    } catch (const CktXmlException& exception) {
        ReportError(exception.GetMessage());
    }
}
