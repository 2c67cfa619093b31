// An entry kept with its compressed data as it was: carried from a loaded archive into archives
// written later without being inflated or compressed again. Readers of its data are made on
// request.
#pragma once

#include "CktZipFile.h"

#include <memory>

class CktZipInflateBudget;

class CktZipCopiedFile : public CktZipFile {
public:
    // Copies the entry's name, version, flags, method, time, date, CRC and sizes (no extra field,
    // no comment) and its compressed data; an entry being written must be closed. The readers
    // made later charge the budget, when one is given.
    explicit CktZipCopiedFile(const CktZipFile& entry, std::shared_ptr<CktZipInflateBudget> budget = nullptr);
    ~CktZipCopiedFile() override;

    // A new entry that reads the data as a loaded entry does (inflating deflated data on demand).
    // It reads the data of this object, which must outlive it. Throws code 1 for a method other
    // than stored or deflated.
    std::unique_ptr<CktZipFile> CreateReader() const;
    const std::shared_ptr<CktZipInflateBudget>& GetInflateBudget() const { return m_budget; }

    // The copy is closed from the start: it is written as it is and never read itself.
    unsigned Read(void* buffer, unsigned count) override;
    void Write(const void* buffer, unsigned count) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

private:
    std::shared_ptr<CktZipInflateBudget> m_budget;
};
