#pragma once

#include <QJsonObject>

#include <assimp/scene.h>

#include <string>
#include <vector>

// Reading exported FBX files back in tests: Assimp's scene and the Python reader's record tree.

// The node of the name below (or at) the given one; null when there is none.
const aiNode* FindNode(const aiNode* pNode, const std::string& strName);
// The file's records as tests/export/fbx/fbx_dump.py reads them: {"version", "nodes"}.
QJsonObject DumpFbx(const std::string& strPath);
// The first child record of the name; an empty object when there is none.
QJsonObject ChildRecord(const QJsonObject& sRecord, const QString& strName);
// Every object of the class ("Model", "Geometry", ...) under "Objects".
std::vector<QJsonObject> ObjectRecords(const QJsonObject& sFile, const QString& strClass);
