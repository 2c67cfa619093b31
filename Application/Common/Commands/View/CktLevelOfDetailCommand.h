// Shows a number of levels below topics in a view (-1 all), collapsing and expanding topics;
// without a level given it cycles through levels on repeated use.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktView;

class CktLevelOfDetailCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktLevelOfDetailCommand)
public:
    explicit CktLevelOfDetailCommand(CktDocument* document);
    CktLevelOfDetailCommand(CktDocument* document, CktDataModelObject* object);
    CktLevelOfDetailCommand(CktDocument* document, int32_t viewIndex, CktDataModelObject* object);
    ~CktLevelOfDetailCommand() override;

    void SetLevel(int32_t level)
    {
        m_level = level;
        m_automaticLevel = false;
    }
    int32_t GetLevel() const { return m_level; }
    // The level of detail that the command's topics show in its view (-1 all levels), or kNoLevel
    // when they show none of them alike or have nothing below them.
    enum : int32_t { kNoLevel = -2 };
    int32_t GetShownLevel() const;

    bool CanExecute() override;
    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override;

    bool m_unselectHidden = true;

private:
    void Initialize(int32_t viewIndex);
    void ApplyLevel(CktTopic* topic, int32_t level);
    int32_t Depth(CktTopic* topic, bool ignoreCollapsed) const;

    CktView* m_pView = nullptr;
    int32_t m_level = 0;
    int32_t m_deepest = 0;
    bool m_automaticLevel = true;
};
