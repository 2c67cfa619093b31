// The storage fixture with a host application that records the dialogs and lists the open
// documents.
#pragma once

#include "ApplicationTestSupport.h"
#include "StorageTestSupport.h"

namespace ThoughtLoomTest {

class HostedStorageTest : public StorageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CktTestHostApplication m_application;
};

}  // namespace ThoughtLoomTest
