#pragma once

#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/CTreeGeometryExporter.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <string>

// An export geometry built by hand: batches of unit squares, materials by id and name.
class CExporterTestGeometry
{
public:
    CExporterTestGeometry();

    // Adds a batch under the parent holding one unit square in the XZ plane at the origin, made
    // of a quad or two triangles with the given material; ids follow the order of adding.
    STreeGeometryBatch* AddSquare(STreeGeometryBatch* pParent, const std::string& strName, const ZizVec3& vecOrigin,
                                  unsigned uiMaterial, bool bQuad);
    // An empty batch (a batch that only groups others).
    STreeGeometryBatch* AddGroup(STreeGeometryBatch* pParent, const std::string& strName);
    CAssets::SMaterial& AddMaterial(int nId, const std::string& strName);
    // Recounts the batches and the boxes with children; call after the last batch.
    void Finish();

    CTreeGeometry m_cGeometry;
    int m_nNextId = 1;
};

// A scratch folder.
class CExportFolder
{
public:
    std::string Path(const std::string& strName) const { return (m_cDir.path() + "/").toStdString() + strName; }
    QTemporaryDir m_cDir;
};

std::string ReadTextFile(const std::string& strPath);
bool FileExists(const std::string& strPath);

// The XML file as Python's xml.etree reads it: {"tag", "attrib", "text", "children"} per element.
QJsonObject ReadXmlWithPython(const std::string& strPath);
// The first child element with the tag, or an empty object.
QJsonObject ChildElement(const QJsonObject& sElement, const char* szTag);
// Every child element with the tag.
std::vector<QJsonObject> ChildElements(const QJsonObject& sElement, const char* szTag);
// The element's list text as floats.
std::vector<float> ListValues(const QJsonObject& sElement);
