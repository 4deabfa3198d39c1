#include "tests/support/TestSysApp.h"

#include "ziz/core/ZizGuid.h"
#include "ziz/math/ZizVec3.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

TEST(ZizSysApp, HostIsInstalledBeforeTests)
{
    EXPECT_EQ(ZizSysApp::m_pZizSysApp, &TestSysApp::Get());
}

TEST(ZizSysApp, NeutralDefaults)
{
    ZizSysApp* host = &TestSysApp::Get();
    EXPECT_FLOAT_EQ(host->GetDisplayScaling(true), 1.0f);
    EXPECT_EQ(host->ScaleForDisplayScaling(7), 7);
    EXPECT_FLOAT_EQ(host->ScaleForDisplayScaling(2.5f), 2.5f);
    EXPECT_EQ(static_cast<int>(host->GetWindMode()), 9);
    EXPECT_EQ(host->GetLookVector(), ZizVec3(0, 1, 0));
    EXPECT_EQ(host->GetClickPoint(), ZizVec3(0, 0, 0));
    EXPECT_EQ(host->GetExePath(), "");
    EXPECT_EQ(host->GetAppDataPath(), "");
    EXPECT_EQ(host->GetStandardShadersPath(), "");
    EXPECT_EQ(host->ConvertPathToAbsolute("/some/file.png"), "") << "not the argument";
    EXPECT_EQ(host->ConvertPathToRelative("/some/file.png"), "");
    EXPECT_STREQ(host->GetBrenvoExportResourcePath(), "");
    EXPECT_FLOAT_EQ(host->GetManHeight(), 6.0f);
    EXPECT_EQ(host->GetNumShadowSamples(), 1);
    EXPECT_EQ(host->GetFreeHandMode(), 6);
    EXPECT_EQ(host->ResolveNodeGeneratorConflict("a", "b"), 3);
    EXPECT_TRUE(host->ShadersInUse());
    EXPECT_TRUE(host->OkayToClearNodeEdits(5));
    EXPECT_TRUE(host->StartProgressDialog("x", 1, false));
    EXPECT_FALSE(host->VBOsActive());
    EXPECT_FALSE(host->IsLoading());
    EXPECT_EQ(host->GetActiveDisplaySystem(), nullptr);
    EXPECT_EQ(host->GetEmbreeDevice(), nullptr);
    EXPECT_EQ(host->SaveRamChunkForUndo(nullptr, 0), -1);
    EXPECT_EQ(host->FindRamChunkForUndo(0, 0), nullptr);
    EXPECT_EQ(static_cast<int>(host->GetEditMode()), 0);
    EXPECT_DOUBLE_EQ(host->GetTime(), 0.0);
}

TEST(ZizSysApp, PrintfFormPrintsWholeTextOnce)
{
    TestSysApp& host = TestSysApp::Get();
    host.TakeConsole();
    ZizSysApp::m_pZizSysApp->PrintToConsole(nullptr);
    EXPECT_EQ(host.TakeConsole(), "") << "a null format prints nothing";

    ZizSysApp::m_pZizSysApp->PrintToConsole("<warning>%s has %d%%\n", "oak", 50);
    EXPECT_EQ(host.TakeConsole(), "<warning>oak has 50%\n");

    std::string longText(50000, 'y');
    ZizSysApp::m_pZizSysApp->PrintToConsole("%s", longText.c_str());
    EXPECT_EQ(host.TakeConsole(), longText) << "no fixed buffer cuts the text";
}

TEST(ZizGuid, RandomIdentitiesAreVersion4AndDistinct)
{
    std::set<ZIZ_GUID> seen;
    for (int i = 0; i < 10000; ++i)
    {
        ZIZ_GUID guid = ZizCreateRandomGuid();
        ASSERT_FALSE(guid.IsZero());
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(guid.m_auiWords);
        EXPECT_EQ(bytes[6] >> 4, 4) << "version nibble";
        EXPECT_EQ(bytes[8] & 0xC0, 0x80) << "RFC 4122 variant";
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 10000u);
}

// Identities drawn from a generator seeded once per process would repeat in a forked process:
// each one must come fresh from the operating system's entropy.
TEST(ZizGuid, ForkedProcessesDrawDifferentIdentities)
{
    ZizCreateRandomGuid(); // whatever state the generator keeps exists before the fork
    int anPipe[2];
    ASSERT_EQ(pipe(anPipe), 0);
    const pid_t nChild = fork();
    ASSERT_GE(nChild, 0);
    if (nChild == 0)
    {
        const ZIZ_GUID cChild = ZizCreateRandomGuid();
        const ssize_t nWritten = write(anPipe[1], cChild.m_auiWords, sizeof(cChild.m_auiWords));
        _exit(nWritten == ssize_t(sizeof(cChild.m_auiWords)) ? 0 : 1);
    }
    close(anPipe[1]);
    const ZIZ_GUID cParent = ZizCreateRandomGuid();
    ZIZ_GUID cChild;
    EXPECT_EQ(read(anPipe[0], cChild.m_auiWords, sizeof(cChild.m_auiWords)), ssize_t(sizeof(cChild.m_auiWords)));
    close(anPipe[0]);
    int nStatus = -1;
    waitpid(nChild, &nStatus, 0);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
    EXPECT_NE(cParent, cChild);
}

TEST(ZizGuid, OrderIsMemcmpOfTheBytes)
{
    ZIZ_GUID a, b;
    // Word 0 = 0x00000100 stores the byte 0x01 at index 1; word 0 = 0x000000FF stores 0xFF at index 0.
    a.m_auiWords[0] = 0x00000100u;
    b.m_auiWords[0] = 0x000000FFu;
    EXPECT_TRUE(a < b) << "byte order, not integer order";
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(ZIZ_GUID().IsZero());
    EXPECT_EQ(a, a);
    EXPECT_NE(a, b);
}
