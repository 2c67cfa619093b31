// Inserts the map's legend under each selected topic: a legend topic with one sub-topic per list
// of the legend and, under it, one topic per marker that carries the marker's value. With the
// application option "InsertAllMapMarkersInLenged" cleared, only the markers whose values some
// topic uses are shown.
#pragma once

#include "CString.h"
#include "CktObjectCollectionCommand.h"

class CktTopic;

class CktInsertLegendCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktInsertLegendCommand)
public:
    explicit CktInsertLegendCommand(CktDocument* document);
    ~CktInsertLegendCommand() override;

    void SetIncludeAll(bool includeAll) { m_includeAll = includeAll; }
    void SetText(const CString& text) { m_text = text; }

    // Where a topic can be inserted, in a map or a map template.
    bool CanExecute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;

private:
    // A new last sub-topic of the parent with the text, not selected; null when none was made.
    CktTopic* InsertChild(CktTopic* parent, const CString& text);

    bool m_includeAll = true;
    CString m_text;
};
