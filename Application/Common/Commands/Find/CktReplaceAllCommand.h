// Replaces every match of the query in the map as one undoable step.
#pragma once

#include "CktCommand.h"
#include "CktFindAndReplaceQuery.h"

#include <cstdint>

class CktReplaceAllCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktReplaceAllCommand)
public:
    explicit CktReplaceAllCommand(CktDocument* document);
    ~CktReplaceAllCommand() override;

    void SetQuery(const CktFindAndReplaceQuery& query) { m_query = query; }
    const CktFindAndReplaceQuery& GetQuery() const { return m_query; }
    int32_t GetReplacedCount() const { return m_replaced; }

    bool CanExecute() override;
    void Execute() override;

private:
    CktFindAndReplaceQuery m_query;
    int32_t m_replaced = 0;
};
