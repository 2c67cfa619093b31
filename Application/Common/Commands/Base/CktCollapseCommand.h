// Collapses or expands topics in one view: their "Collapsed" flag in that view's topic group.
// Afterwards the view's selection drops what it no longer shows.
#pragma once

#include "CktDataModelRange.h"
#include "CktObjectModelCommand.h"
#include "CktRangeCommand.h"
#include "CktXmlName.h"

#include <cstdint>

class CktCollapsedProperty;
class CktTopic;

class CktCollapseCommand : public CktRangeCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktCollapseCommand)
public:
    // The selection of the view with that index.
    CktCollapseCommand(CktDocument* document, int32_t viewIndex);
    // One object in the active view.
    CktCollapseCommand(CktDocument* document, CktDataModelObject* object);
    CktCollapseCommand(CktDocument* document, CktDataModelObject* object, int32_t viewIndex);
    ~CktCollapseCommand() override;

    // The range's combined flag: the common value, or the last differing one; false while no
    // topic of the range has a flag in the view.
    bool IsCollapsed();
    // Written back into the range's topics when the command runs.
    void SetCollapsed(bool collapsed);
    // Whether the range holds a topic.
    bool HasCollapsedValue();
    // Whether the document has the view: a view it lacks is refused, since the flags of views
    // that are gone are dropped when the map is written.
    bool IsCollapseViewInDocument() const;
    uint32_t GetCollapseViewIndex() const { return m_indexPath[1]; }
    // (0, view index): the flag in the topic view group of the view.
    const CktDataModelRange::CktIndexPath& GetIndexPath() const { return m_indexPath; }

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override;

    // Writes a topic's flag in the view when it differs; answers whether it wrote. A view that
    // the topic's document lacks is refused.
    static bool SetTopicCollapsed(CktTopic* topic, uint32_t viewIndex, bool collapsed);

    bool m_unselectHidden = true;

private:
    void Initialize(int32_t viewIndex);
    // The range's combined flag, without making one: null while no topic holds a flag.
    CktCollapsedProperty* FindRangeProperty();

    CktXmlName m_propertyName;
    CktDataModelRange::CktIndexPath m_indexPath;
    bool m_collapsed = false;
    bool m_set = false;
};
