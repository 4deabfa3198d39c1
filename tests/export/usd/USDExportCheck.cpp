#include "tests/export/usd/USDExportCheck.h"

#include "tests/support/ExternalTools.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace
{
QString SourceFile(const char* pName)
{
    return QString(VERDELUNE_TEST_DATA_DIR) + "/../export/usd/" + pName;
}

QString TinyUsdzDir()
{
    const QString strEnv = qEnvironmentVariable("VERDELUNE_TINYUSDZ_DIR");
    if (!strEnv.isEmpty())
        return strEnv;
    return QString(VERDELUNE_TEST_DATA_DIR) + "/../../.tools/node_modules/tinyusdz";
}
} // namespace

QJsonObject CheckUsdLayer(const std::string& strPath)
{
    const SToolResult result = RunTool("python3", {SourceFile("usda_check.py"), QString::fromStdString(strPath)});
    if (!result.m_bFound)
    {
        ADD_FAILURE() << "python3 is missing";
        return {};
    }
    const QJsonObject layer = QJsonDocument::fromJson(result.m_aOutput).object();
    EXPECT_EQ(result.m_nExitCode, 0) << "the layer does not parse: " << layer.value("parse").toString().toStdString()
                                     << result.m_aErrors.toStdString();
    for (const QJsonValue& error : layer.value("errors").toArray())
        ADD_FAILURE() << strPath << ": " << error.toString().toStdString();
    return layer;
}

QJsonObject UsdProperty(const QJsonObject& layer, const std::string& strPrim, const std::string& strProperty)
{
    return layer.value("prims")
        .toObject()
        .value(QString::fromStdString(strPrim))
        .toObject()
        .value("props")
        .toObject()
        .value(QString::fromStdString(strProperty))
        .toObject();
}

std::vector<double> UsdNumbers(const QJsonArray& a)
{
    std::vector<double> v;
    for (const QJsonValue& x : a)
        v.push_back(x.toDouble());
    return v;
}

bool HasUsdPrim(const QJsonObject& layer, const std::string& strPrim)
{
    return layer.value("prims").toObject().contains(QString::fromStdString(strPrim));
}

QJsonObject LoadWithTinyUsdz(const std::string& strPath, bool* pAvailable)
{
    const QString strDir = TinyUsdzDir();
    *pAvailable = false;
    if (!QFileInfo::exists(strDir + "/tinyusdz.wasm"))
        return {};
    const SToolResult result =
        RunTool("node", {SourceFile("tinyusdz_load.mjs"), strDir, QString::fromStdString(strPath)});
    if (!result.m_bFound)
        return {};
    *pAvailable = true;
    EXPECT_EQ(result.m_nExitCode, 0) << result.m_aErrors.toStdString();
    return QJsonDocument::fromJson(result.m_aOutput).object();
}

void ExpectTinyUsdzLoads(const std::string& strPath, int nMeshes)
{
    bool bAvailable = false;
    const QJsonObject loaded = LoadWithTinyUsdz(strPath, &bAvailable);
    if (!bAvailable)
        return;
    EXPECT_TRUE(loaded.value("ok").toBool()) << strPath << ": " << loaded.value("error").toString().toStdString();
    if (nMeshes >= 0)
    {
        EXPECT_EQ(loaded.value("meshes").toArray().size(), nMeshes) << strPath;
    }
}
