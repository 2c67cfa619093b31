/*
 * Adds or changes a map marker through a modal dialog, then leaves the actual edit to an inner
 * command. The constructor turns the selected tree item into a group and perhaps a marker, and
 * MakeInfo fills m_info with the dialog controller's name and starting values for that kind.
 * Execute runs the dialog, after which BuildInnerCommand reads m_info and creates a modify command
 * for a marker or an add command for a group. IsValid uses the same path, so the check and the
 * final edit are built by the same rules.
 */
#include "CktInteractiveModifyMarkerCommand.h"

#include "CktAddFillColorMarkerCommand.h"
#include "CktAddIconMarkerCommand.h"
#include "CktAddTaskPercentageMarkerCommand.h"
#include "CktAddTaskPriorityMarkerCommand.h"
#include "CktAddTaskResourceMarkerCommand.h"
#include "CktAddTextColorMarkerCommand.h"
#include "CktAddTextLabelMarkerCommand.h"
#include "CktAppDataModelUtilities.h"
#include "CktDialogData.h"
#include "CktDocument.h"
#include "CktFillColorMarker.h"
#include "CktFillColorProperty.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktIconMarkersSet.h"
#include "CktMap.h"
#include "CktMarkerUtilities.h"
#include "CktMarkerViewController.h"
#include "CktModifyMapMarkerCommand.h"
#include "CktNameProperty.h"
#include "CktStaticFillColorMarkerGroup.h"
#include "CktStaticIconMarkerGroup.h"
#include "CktStaticTaskPercentageMarkerGroup.h"
#include "CktStaticTaskPriorityMarkerGroup.h"
#include "CktStaticTaskResourceMarkerGroup.h"
#include "CktStaticTextColorMarkerGroup.h"
#include "CktStockImages.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktTemplatePackage.h"
#include "CktTemplatePackageList.h"
#include "CktTextColorMarker.h"
#include "CktTextColorProperty.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkersSet.h"
#include "OktMarkerData.h"

#include <CoreFoundation/CFString.h>


IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInteractiveModifyMarkerCommand, CktCommand)

namespace CktInteractiveModifyMarkerDetail {

bool Is(CObject* object, const CRuntimeClass* runtimeClass)
{
    return object != nullptr && object->IsKindOf(runtimeClass);
}

CString Key(const char* key)
{
    return CString::StringFromResource(CString(key).GetNativeString());
}

}  // namespace CktInteractiveModifyMarkerDetail

CktInteractiveModifyMarkerCommand::CktInteractiveModifyMarkerCommand(CktDocument* document, CktMarkerViewController* controller)
    : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MAP_MARKER"));
    // Each step allows null, so a missing controller, selection or marker data leads to no dialog
    // rather than a crash.
    OktTreeNode* item = controller != nullptr ? controller->GetSelection() : nullptr;
    auto* data = item != nullptr ? dynamic_cast<OktMarkerData*>(item->GetNodeData().get()) : nullptr;
    CString groupName;
    // The assignment in the condition decides the mode: if the item holds a CktMarker, that marker
    // is edited and its parent item supplies the group and the group's name.
    if (data != nullptr && (m_pMarker = dynamic_cast<CktMarker*>(data->GetMarker())) != nullptr) {
        OktTreeNode* parent = item->GetNodeParent();
        auto* parentData = parent != nullptr ? dynamic_cast<OktMarkerData*>(parent->GetNodeData().get()) : nullptr;
        m_pGroup = parentData != nullptr ? parentData->GetMarker() : nullptr;
        groupName = parentData != nullptr ? parentData->GetName() : CString();
    } else if (data != nullptr) {
        // The item's object is no CktMarker, so it is taken as the group itself and the command
        // adds a marker to it.
        m_pGroup = data->GetMarker();
        groupName = data->GetName();
    }
    // The marker, when there is one, decides the kind of dialog, else the group does. The last
    // argument serves only for the name, which stays empty when a marker is added.
    m_info = MakeInfo(document, m_pMarker != nullptr ? m_pMarker : m_pGroup, m_pMarker);
    m_info.group = groupName;
    // An object of no supported kind leaves the controller name empty; no wrapper is made and
    // Execute returns at once.
    if (!m_info.controller.IsEmpty())
        m_pWrapper = std::make_unique<CktMacDialogWrapper>(m_info.controller);
}

CktInteractiveModifyMarkerCommand::~CktInteractiveModifyMarkerCommand() = default;

std::vector<CString> CktInteractiveModifyMarkerCommand::IconFolders()
{
    // The icon folder of every package of the library: a package of every kind has one inside,
    // a package of icons is one. Each is made when missing.
    constexpr EktLibraryFolderKind kIcons = 3;
    std::vector<CString> folders;
    CktTemplatePackageList packages;
    for (size_t index = 0; index < packages.GetCount(); ++index) {
        CktTemplatePackage* package = packages.GetAt(index);
        std::string path;
        // A package of another kind leaves the path empty and is passed over below.
        if (package->GetType() == 0)
            path = package->GetResourceFolder(kIcons, true).GetUTF8();
        else if (package->GetType() == kIcons)
            path = package->GetPath(true).GetUTF8();
        // Drops trailing slashes, so "/L/Icons/" becomes "/L/Icons", but keeps a lone "/".
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        if (!path.empty())
            folders.push_back(CString(path.c_str()));
    }
    return folders;
}

// Picks the dialog by the type of object, which is a marker or a group, and fills in what that
// dialog offers. The tests treat a marker and its group alike, so adding and modifying share one
// dialog. A null object matches no test and gives an info without a controller.
CktMarkerDialogInfo CktInteractiveModifyMarkerCommand::MakeInfo(CktDocument* document, CObject* object, CktMarker* marker)
{
    using namespace CktInteractiveModifyMarkerDetail;
    CktMarkerDialogInfo info;
    info.name = marker != nullptr ? marker->GetNameProperty()->m_name.GetValue() : CString();
    // These kinds are edited by name alone, so nothing else is filled in.
    if (dynamic_cast<CktTextLabelMarker*>(object) != nullptr || dynamic_cast<CktTaskResourceMarker*>(object) != nullptr
        || Is(object, CktStaticTaskResourceMarkerGroup::GetThisClass()) || dynamic_cast<CktTextLabelMarkersSet*>(object) != nullptr) {
        info.controller = CString(u"OktModifyTextMarkerController");
    } else if (dynamic_cast<CktIconMarker*>(object) != nullptr || dynamic_cast<CktIconMarkersSet*>(object) != nullptr
               || Is(object, CktStaticIconMarkerGroup::GetThisClass())) {
        info.controller = CString(u"OktModifyIconMarkerController");
        info.folders = IconFolders();
    } else if (dynamic_cast<CktTaskPriorityMarker*>(object) != nullptr || Is(object, CktStaticTaskPriorityMarkerGroup::GetThisClass())) {
        info.controller = CString(u"OktModifyMenuMarkerController");
        auto* own = dynamic_cast<CktTaskPriorityMarker*>(object);
        // Priorities start at 1, so 0 stands for no priority of its own when the object is a
        // group, and no entry is then preselected.
        const int32_t ownPriority = own != nullptr ? static_cast<int32_t>(own->GetTaskPriorityProperty()->m_taskPriority.GetValue()) : 0;
        for (int32_t priority = 1; priority <= 9; ++priority) {
            const auto value = static_cast<EktTaskPriority>(priority);
            // Offers only priorities that no marker of the document uses yet, but keeps the edited
            // marker's own. If 1 and 3 are taken and the marker has 3, the entries are 2, 3, 4 and
            // so on up to 9.
            if (priority != ownPriority && CktMarkerUtilities::FindTaskPriorityMarker(document, value, nullptr))
                continue;
            CktMarkerDialogInfo::Entry entry;
            entry.token = priority;
            entry.image = CktStockImages::GetTaskPriorityImage(value);
            entry.label.Format(Key("IDS_TASK_PLANNING_PRIORITY_LABEL"), priority);
            // Taken before the push, the size is the index the entry is about to get. In the
            // example above only 2 is in the list when 3 arrives, so the index is 1 and the token
            // 3: the index alone does not tell the priority.
            if (priority == ownPriority)
                info.selectedIndex = static_cast<int32_t>(info.entries.size());
            info.entries.push_back(entry);
        }
    } else if (dynamic_cast<CktTaskPercentageMarker*>(object) != nullptr || Is(object, CktStaticTaskPercentageMarkerGroup::GetThisClass())) {
        info.controller = CString(u"OktModifyMenuMarkerController");
        auto* own = dynamic_cast<CktTaskPercentageMarker*>(object);
        // Step 0 is a real choice here, so -1 marks a group, unlike the 0 used for priorities.
        const int32_t ownStep =
            own != nullptr ? CktStockImages::GetTaskPercentageStep(own->GetTaskPercentageProperty()->m_taskPercentage.GetValue()) : -1;
        for (int32_t step = 0; step <= 8; ++step) {
            // As with priorities, steps taken by other markers are left out and the marker's own
            // stays.
            if (step != ownStep && CktMarkerUtilities::FindTaskPercentageMarker(document, static_cast<uint8_t>(step), nullptr))
                continue;
            const int32_t percent = CktAppDataModelUtilities::TaskPercentageToPercent(static_cast<uint8_t>(step));
            CktMarkerDialogInfo::Entry entry;
            // The token keeps the step, not the percent; BuildInnerCommand converts it when it
            // makes the command.
            entry.token = step;
            entry.image = CktStockImages::GetTaskPercentageImage(percent);
            // The last step has a text of its own instead of a percent figure.
            if (step == 8)
                entry.label = Key("IDS_TASK_PLANNING_FINISHED");
            else
                entry.label.Format(Key("IDS_TASK_PLANNING_PERCENT_DONE"), percent);
            if (step == ownStep)
                info.selectedIndex = static_cast<int32_t>(info.entries.size());
            info.entries.push_back(entry);
        }
    } else if (dynamic_cast<CktFillColorMarker*>(object) != nullptr || dynamic_cast<CktTextColorMarker*>(object) != nullptr
               || Is(object, CktStaticFillColorMarkerGroup::GetThisClass()) || Is(object, CktStaticTextColorMarkerGroup::GetThisClass())) {
        info.controller = CString(u"OktModifyColorMarkerController");
        // The starting colour when a marker is added; an edited marker replaces it with its own.
        info.color = 0xFF0000FF;
        if (auto* fill = dynamic_cast<CktFillColorMarker*>(object))
            info.color = fill->GetFillColorProperty()->m_fillColor.GetValue();
        else if (auto* text = dynamic_cast<CktTextColorMarker*>(object))
            info.color = text->GetTextColorProperty()->m_textColor.GetValue();
    }
    return info;
}

// Builds a new command from the present m_info without running it. Null means that a required
// choice is missing or that the group is of no supported kind; whether the edit is allowed is left
// to the command's CanExecute.
std::unique_ptr<CktCommand> CktInteractiveModifyMarkerCommand::BuildInnerCommand()
{
    using namespace CktInteractiveModifyMarkerDetail;
    CktDocument* document = m_pDocument;
    const CString& name = m_info.name;
    const bool hasEntry = m_info.selectedIndex >= 0 && m_info.selectedIndex < static_cast<int32_t>(m_info.entries.size());
    // The range check covers both an empty list and no selection; -1 then fails the token tests
    // below, since steps start at 0 and priorities at 1.
    const int32_t token = hasEntry ? m_info.entries[static_cast<size_t>(m_info.selectedIndex)].token : -1;
    // The legend commands borrow the picture: it lives as long as this command.
    m_pPicture.reset(m_info.selected.IsEmpty() ? nullptr : CktGraphicsImage::CreateFromPath(m_info.selected));
    CktGraphicsImage* picture = m_pPicture.get();
    const auto percentOf = [](int32_t step) { return CktAppDataModelUtilities::TaskPercentageToPercent(static_cast<uint8_t>(step)); };

    if (m_pMarker != nullptr) {
        // A text label or resource marker matches none of the branches below, as its name is all
        // that is set.
        auto command = std::make_unique<CktModifyMapMarkerCommand>(document, m_pGroup, m_pMarker);
        command->SetName(name);
        if (dynamic_cast<CktIconMarker*>(m_pMarker) != nullptr) {
            // An icon marker needs a picture that could be loaded from the selected path; without
            // one there is no command.
            if (picture == nullptr)
                return nullptr;
            command->SetPicture(picture);
        } else if (dynamic_cast<CktTaskPriorityMarker*>(m_pMarker) != nullptr) {
            if (token < 1)
                return nullptr;
            command->SetPriority(static_cast<EktTaskPriority>(token));
        } else if (dynamic_cast<CktTaskPercentageMarker*>(m_pMarker) != nullptr) {
            // Step 0 must pass here, while the priority test above turns 0 away.
            if (token < 0)
                return nullptr;
            command->SetPercentage(percentOf(token));
        } else if (dynamic_cast<CktFillColorMarker*>(m_pMarker) != nullptr) {
            command->SetFillColor(m_info.color);
        } else if (dynamic_cast<CktTextColorMarker*>(m_pMarker) != nullptr) {
            command->SetTextColor(m_info.color);
        }
        return command;
    }
    // From here on a marker is added. Is and dynamic_cast both accept null, so a missing group
    // falls through to the final return.
    CObject* group = m_pGroup;
    if (Is(group, CktStaticFillColorMarkerGroup::GetThisClass()))
        return std::make_unique<CktAddFillColorMarkerCommand>(document, name, m_info.color);
    if (Is(group, CktStaticTextColorMarkerGroup::GetThisClass()))
        return std::make_unique<CktAddTextColorMarkerCommand>(document, name, m_info.color);
    if (Is(group, CktStaticTaskPercentageMarkerGroup::GetThisClass()))
        return token >= 0 ? std::make_unique<CktAddTaskPercentageMarkerCommand>(document, name, percentOf(token)) : nullptr;
    if (Is(group, CktStaticTaskPriorityMarkerGroup::GetThisClass()))
        return token >= 1 ? std::make_unique<CktAddTaskPriorityMarkerCommand>(document, name, static_cast<EktTaskPriority>(token)) : nullptr;
    if (Is(group, CktStaticTaskResourceMarkerGroup::GetThisClass()))
        return std::make_unique<CktAddTaskResourceMarkerCommand>(document, name);
    // A set of icons is handed to the command as the place for the new marker; the static icon
    // group below passes null instead.
    if (auto* icons = dynamic_cast<CktIconMarkersSet*>(group))
        return picture != nullptr ? std::make_unique<CktAddIconMarkerCommand>(document, icons, name, picture, nullptr) : nullptr;
    if (Is(group, CktStaticIconMarkerGroup::GetThisClass()))
        return picture != nullptr ? std::make_unique<CktAddIconMarkerCommand>(document, nullptr, name, picture, nullptr) : nullptr;
    if (auto* labels = dynamic_cast<CktTextLabelMarkersSet*>(group))
        return std::make_unique<CktAddTextLabelMarkerCommand>(document, labels, name);
    return nullptr;
}

bool CktInteractiveModifyMarkerCommand::UpdateData(bool saving)
{
    // Nothing is loaded in this direction, because the constructor has already filled m_info.
    if (!saving)
        return false;
    // The new command replaces the last one, even with null, so m_pInner reflects the latest
    // input.
    m_pInner = BuildInnerCommand();
    return m_pInner != nullptr;
}

bool CktInteractiveModifyMarkerCommand::IsValid()
{
    // Rebuilds first, so the answer fits the current m_info; the order also keeps CanExecute from
    // being called on null.
    return UpdateData(true) && m_pInner->CanExecute();
}

CString CktInteractiveModifyMarkerCommand::GetValidationMessage() const
{
    // Reads the command left by the last UpdateData(true) or IsValid, so one of them has to run
    // first for the message to be current. Only the modify command supplies a text; for an add
    // command or none the message is empty.
    if (auto* modify = dynamic_cast<CktModifyMapMarkerCommand*>(m_pInner.get()))
        return modify->GetErrorText();
    return CString();
}

void CktInteractiveModifyMarkerCommand::Execute()
{
    if (m_pWrapper == nullptr || !m_pWrapper->HasController())
        return;
    // The dialog's data must know this command before the dialog is filled and run.
    m_pWrapper->GetData().m_pCommand = this;
    m_pWrapper->UpdateData(false);
    // Any result other than 1 ends here, before an inner command is processed.
    if (m_pWrapper->DoModal() != 1)
        return;
    // Takes the dialog's final values first; the inner command is then rebuilt, since one left by
    // an earlier validation may hold older input.
    m_pWrapper->UpdateData(true);
    // Process gets a plain pointer while m_pInner keeps ownership, so the inner command and the
    // picture it borrows last as long as this command or until the next rebuild.
    if (UpdateData(true) && m_pInner->CanExecute())
        CktCommand::Process(m_pInner.get());
}
