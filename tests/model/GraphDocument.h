#pragma once

#include <string>

class CTreeModel;
class ZizXMLInterface;

// The generator graph written and read as the model file holds it, as far as these tests need:
// one "Generator" element per generator (its "Type" attribute; "Level", "Name", "GUID" as Base64,
// "Hidden", "Properties" with one element per saved property, then "Extra" with the generator's
// own Save) and one "Link" element per link ("SourceGUID", "TargetGUID").
void SaveGraph(CTreeModel& model, ZizXMLInterface* xml);
// Rebuilds the graph under the current element into model, whose node templates name the
// generators' types; false when a generator's type or a link's end is unknown.
bool LoadGraph(CTreeModel& model, ZizXMLInterface* xml);
