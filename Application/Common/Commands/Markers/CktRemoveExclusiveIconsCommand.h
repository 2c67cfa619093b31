// Keeps a mutually exclusive legend group to one icon on a topic: takes off the topic every
// other icon that shares such a group with the one kept.
#pragma once

#include "CString.h"
#include "CktObjectCollectionCommand.h"

class CktGraphicsImage;

class CktRemoveExclusiveIconsCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveExclusiveIconsCommand)
public:
    CktRemoveExclusiveIconsCommand(CktDocument* document, CktTopic* topic, CktGraphicsImage* picture);
    ~CktRemoveExclusiveIconsCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;

private:
    CktGraphicsImage* m_pKept;
};
