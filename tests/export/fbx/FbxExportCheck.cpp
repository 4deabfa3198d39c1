#include "tests/export/fbx/FbxExportCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

const aiNode* FindNode(const aiNode* pNode, const std::string& strName)
{
    if (strName == pNode->mName.C_Str())
        return pNode;
    for (unsigned i = 0; i < pNode->mNumChildren; ++i)
        if (const aiNode* p = FindNode(pNode->mChildren[i], strName))
            return p;
    return nullptr;
}

QJsonObject DumpFbx(const std::string& strPath)
{
    QProcess cPython;
    cPython.start("python3",
                  {QString(VERDELUNE_TEST_DATA_DIR) + "/../export/fbx/fbx_dump.py", QString::fromStdString(strPath)});
    cPython.waitForFinished(60000);
    return QJsonDocument::fromJson(cPython.readAllStandardOutput()).object();
}

QJsonObject ChildRecord(const QJsonObject& sRecord, const QString& strName)
{
    for (const QJsonValue& v : sRecord["children"].toArray())
        if (v.toObject()["name"].toString() == strName)
            return v.toObject();
    return {};
}

std::vector<QJsonObject> ObjectRecords(const QJsonObject& sFile, const QString& strClass)
{
    std::vector<QJsonObject> v;
    for (const QJsonValue& n : sFile["nodes"].toArray())
        if (n.toObject()["name"].toString() == "Objects")
            for (const QJsonValue& o : n.toObject()["children"].toArray())
                if (o.toObject()["name"].toString() == strClass)
                    v.push_back(o.toObject());
    return v;
}
