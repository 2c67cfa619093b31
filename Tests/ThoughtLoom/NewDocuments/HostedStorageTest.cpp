/*
 * Installs the recording host application once the storage fixture is ready, and removes it before
 * the documents are deleted.
 */
#include "HostedStorageTest.h"

#include "CktApplication.h"

namespace ThoughtLoomTest {

void HostedStorageTest::SetUp()
{
    StorageTest::SetUp();
    CktApplication::GetApplication()->SetHostApplication(&m_application);
}

void HostedStorageTest::TearDown()
{
    CktApplication::GetApplication()->SetHostApplication(nullptr);
    StorageTest::TearDown();
}

}  // namespace ThoughtLoomTest
