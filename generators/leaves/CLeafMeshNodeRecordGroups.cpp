// The leaf mesh kind's record groups, one builder per group; no two builders write the same record.
#include "model/node/PropertyRecordWriter.h"
#include "generators/leaves/CLeafMeshNode.h"

using namespace PropertyRecords;

void CLeafMeshNode::BuildForcePropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(89, "Forces:Align:Amount").Curve(1.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(90, "Forces:Align:Style").Enum(1, {"None", "Individual", "Group"}).Seed(SEED_LEAVES).Edits("FW");
    W(91, "Forces:Align:Match branch parent").Bool(false).Edits("F");
    W(92, "Forces:Geometry:Kill action").Enum(0, {"None", "Quick", "Accurate"}).Seed(SEED_LEAVES).Edits("F");
    W(93, "Forces:Geometry:Tolerance").Curve(0.1f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
}

void CLeafMeshNode::BuildLeafPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(0, "Leaves:Size").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(1, "Leaves:Use actual size").Bool(false).Edits("F");
    W(2, "Leaves:Flip").Bool(true).Edits("FG");
    W(3, "Leaves:Weld").Bool(false).Edits("FW");
    W(4, "Leaves:Type").MeshList(0).Seed(SEED_LEAVES).Edits("F");
    W(48, "Leaves:Resolution:Mesh LOD offset").IntCurve(0, 0, -2.4f, 2.4f, "VA").Parent(1).Edits("F");
    W(49, "Leaves:Resolution:Mesh LOD").Curve(1.0f, 0.0f, 0.0f, 1.0f, "VA").Profile(22).Edits("F");
    W(54, "Leaves:Cross").Bool(false).Edits("FW");
    W(55, "Leaves:Resolution:Size increase %").Curve(1.0f, 0.0f, 0.0f, 1.0f, "VA").Profile(2).Edits("F");
    W(71, "Leaves:Fix winding").Bool(true).Edits("F");
    W(86, "Leaves:+ % of parent").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(97, "Leaves:Keep failed welds").Bool(true).Edits("FW");
    W(110, "Leaves:Initial orientation").Enum(0, {"Classic", "Synchronized"}).Edits("F");
}

void CLeafMeshNode::BuildLocalPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(5, "Local Orientation:Sky influence").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(6, "Local Orientation:Fold").Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(7, "Local Orientation:Align").Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(8, "Local Orientation:Face").Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(73, "Local Orientation:Unification")
        .Enum(0, {"Global", "Deep", "Intermediate", "Local", "None"})
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(111, "Local Orientation:3D anchor style").Enum(0, {"Legacy", "Match parent"}).Seed(SEED_LEAVES).Edits("F");
}

void CLeafMeshNode::BuildGlobalPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(9, "Sensitivity:Parent:Amount").Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(10, "Sensitivity:Sky").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(74, "Sensitivity:Parent:Anchor")
        .Enum(2, {"Global", "Deep", "Intermediate", "Local", "None"})
        .Seed(SEED_LEAVES)
        .Edits("F");
}

void CLeafMeshNode::BuildAdjustPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(11, "Final Adjustments:Up").Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(12, "Final Adjustments:Right").Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(13, "Final Adjustments:Out").Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
}

void CLeafMeshNode::BuildDeformationPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(14, "Deformation:Fold")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(15, "Deformation:Curl").Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(16, "Deformation:Scale:X").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(17, "Deformation:Scale:Y").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(18, "Deformation:Scale:Z").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(19, "Deformation:Vertex:Amount")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(4)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(20, "Deformation:Vertex:Noise").Curve(0.25f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(21, "Deformation:Vertex:Seed")
        .IntCurve(15000, 15000, 0.0f, 30000.0f, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(66, "Deformation:Twist")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(4)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(121, "Deformation:Height")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
}

void CLeafMeshNode::BuildLightingPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(22, "Lighting:Parent Puffiness:Amount")
        .Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(23, "Lighting:Puffiness").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(68, "Lighting:Adjustments:Up").Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(69, "Lighting:Adjustments:Out").Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(70, "Lighting:Adjustments:Right").Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(72, "Lighting:Unify").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(75, "Lighting:Parent Puffiness:Anchor")
        .Enum(1, {"Global", "Deep", "Intermediate", "Local", "None", "Height", "Surface X", "Surface Y", "Surface Z"})
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(83, "Lighting:Smooth").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(94, "Lighting:World up").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Profile(1).Seed(SEED_LEAVES).Edits("F");
    W(95, "Lighting:Parent Puffiness:Anchor Shift:Position")
        .Curve(0.5f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(96, "Lighting:Parent Puffiness:Anchor Shift:Amount")
        .Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(112, "Lighting:Style").Enum(1, {"Global", "Local"}).Edits("FG");
    W(113, "Lighting:Global Adjustments:Tiny")
        .Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(114, "Lighting:Global Adjustments:Small")
        .Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(115, "Lighting:Global Adjustments:Medium")
        .Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(116, "Lighting:Global Adjustments:Large")
        .Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(117, "Lighting:Global Adjustments:Huge")
        .Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(118, "Lighting:Global Adjustments:World:Up")
        .Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(119, "Lighting:Global Adjustments:World:Projectors")
        .Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(120, "Lighting:Global Adjustments:Edit global settings...").Bool(false).Edits("F");
}

void CLeafMeshNode::BuildWindPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(24, "Wind:Scalar").Curve(1.0f, 0.0f, -10.0f, 10.0f, "VA").Parent(1).Profile(6).Seed(SEED_LEAVES).Edits("S");
    W(25, "Wind:Group").Enum(0, {"1", "2"}).Edits("FG");
    W(47, "Wind:Seed").IntCurve(15000, 15000, 0.0f, 30000.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(87, "Wind:Lock to parent").Bool(true).Edits("F");
    W(88, "Wind:Cross").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Profile(2).Seed(SEED_LEAVES);
    W(98, "Wind:VFX:Weight").Curve(1.0f, 0.0f, -10.0f, 10.0f, "VA").Parent(1).Profile(6).Seed(SEED_LEAVES).Edits("S");
    W(99, "Wind:VFX:Cross").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Profile(2).Seed(SEED_LEAVES);
    W(100, "Wind:VFX:Group").Enum(0, {"1", "2"}).Edits("FG");
    W(101, "Wind:VFX:Lock to parent").Bool(true).Edits("F");
    W(102, "Wind:Games:Weight")
        .Curve(1.0f, 0.0f, -10.0f, 10.0f, "VA")
        .Parent(1)
        .Profile(6)
        .Seed(SEED_LEAVES)
        .Edits("S");
    W(103, "Wind:Games:Cross").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Profile(2).Seed(SEED_LEAVES);
    W(104, "Wind:Games:Lock to parent").Bool(true).Edits("F");
    W(105, "Wind:Legacy UE4/Ormel:Weight")
        .Curve(1.0f, 0.0f, -10.0f, 10.0f, "VA")
        .Parent(1)
        .Profile(6)
        .Seed(SEED_LEAVES)
        .Edits("S");
    W(106, "Wind:Legacy UE4/Ormel:Cross").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Profile(2).Seed(SEED_LEAVES);
    W(107, "Wind:Legacy UE4/Ormel:Lock to parent").Bool(true).Edits("F");
    W(108, "Wind:Lumberyard:Weight")
        .Curve(1.0f, 0.0f, -10.0f, 10.0f, "VA")
        .Parent(1)
        .Profile(6)
        .Seed(SEED_LEAVES)
        .Edits("S");
    W(109, "Wind:Lumberyard:Cross").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Profile(2).Seed(SEED_LEAVES);
}

void CLeafMeshNode::BuildGrowthPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(26, "Growth:Speed scale").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Profile(4).Seed(SEED_LEAVES).Edits("F");
    W(27, "Growth:Transitions:Orientation style")
        .Enum(0, {"Local + Sensitivity + Final", "Sensitivity + Final", "Final", "Fold out"})
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(28, "Growth:Transitions:Orientation")
        .Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(12)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(29, "Growth:Transitions:Curl")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(12)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(30, "Growth:Transitions:Fold")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(12)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(31, "Growth:Timing:Start %").Curve(1.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(32, "Growth:Timing:Style").Enum(0, {"In place", "Parent", "Parent's start and end"}).Seed(SEED_LEAVES).Edits("F");
    W(33, "Growth:Timing:Offset").IntCurve(0, 0, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(34, "Growth:Transitions:Size").Curve(1.0f, 0.0f, 0.0f, 1.0f, "VA").Profile(12).Seed(SEED_LEAVES).Edits("F");
    W(77, "Growth:Noise:Wobble:Amount")
        .Curve(0.1f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(7)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(78, "Growth:Noise:Wobble:Frequency").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(79, "Growth:Noise:Seed").IntCurve(15000, 15000, 0.0f, 30000.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(80, "Growth:Noise:Speed:Amount")
        .Curve(0.5f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(7)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(81, "Growth:Noise:Speed:Frequency").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
    W(82, "Growth:Smoothing").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
}

void CLeafMeshNode::BuildSeasonPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(35, "Season:Start offset").Curve(0.0f, 0.05f, -0.25f, 0.25f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("S");
    W(36, "Season:Time scale").Curve(1.0f, 0.05f, 0.0f, 2.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("S");
    W(37, "Season:Drop time").Curve(0.75f, 0.2f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("S");
    W(38, "Season:Droop").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Profile(4).Seed(SEED_LEAVES).Edits("S");
    W(39, "Season:Curl").Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Profile(4).Seed(SEED_LEAVES).Edits("S");
    W(40, "Season:Fold").Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Profile(4).Seed(SEED_LEAVES).Edits("S");
    W(41, "Season:Fallen:Ground duration").Curve(0.5f, 0.0f, 0.0f, 2.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("S");
    W(42, "Season:Fallen:Spread").Curve(0.2f, 0.0f, 0.0f, 2.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("S");
    W(43, "Season:Fallen:Flatten").Curve(0.5f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("S");
    W(44, "Season:Fallen:Slope limit").Curve(0.5f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("S");
    W(45, "Season:Fallen:Jumble").Curve(0.1f, 0.1f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_LEAVES).Edits("S");
    W(124, "Season:Size").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Profile(4).Seed(SEED_LEAVES).Edits("S");
}

void CLeafMeshNode::BuildLightmapPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(46, "Lightmap:Weight").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_LEAVES).Edits("F");
}

void CLeafMeshNode::BuildCollisionPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(50, "Collision:Style", "Post:Collision:Style")
        .Enum(0, {"Everything", "Ignore siblings", "Knock out others only", "Nothing"})
        .Edits("F");
    W(51, "Collision:Take parent", "Post:Take parent").Bool(false).Edits("F");
    W(52, "Collision:Weight", "Post:Collision:Weight")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES);
    W(53, "Collision:Pivot threshold", "Post:Collision:Pivot threshold").Real(0.2f, 0.0f, 2.0f).Seed(SEED_LEAVES);
    W(67, "Collision:Sphere threshold", "Post:Collision:Sphere threshold")
        .Curve(0.2f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES);
    W(84, "Collision:Also remove descendants", "Post:Take descendants").Bool(false).Edits("F");
    W(85, "Collision:Ignore parent", "Post:Collision:Ignore parent").Bool(false).Edits("F");
    W(122, "Shade Pruning:Style", "Post:Shade Pruning:Style").Enum(1, {"None", "Interior", "Exterior"}).Edits("F");
    W(123, "Shade Pruning:Threshold", "Post:Shade Pruning:Threshold")
        .Curve(0.2f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_LEAVES);
}

void CLeafMeshNode::BuildLodPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(56, "Dynamic LOD:Mesh index").Curve(1.0f, 0.0f, 0.0f, 1.0f, "VA").Profile(5).Seed(SEED_LOD);
    W(57, "Dynamic LOD:Weight").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_LOD).Edits("F");
    W(58, "Dynamic LOD:Scale factor").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_LOD);
}

void CLeafMeshNode::BuildVertexColorPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(59, "Vertex Color:Red:Style").Enum(1, {"Set", "Offset from parent"}).Edits("FG");
    W(60, "Vertex Color:Red:Value")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_VERTEX_COLORS)
        .Edits("F");
    W(61, "Vertex Color:Green:Style").Enum(1, {"Set", "Offset from parent"}).Edits("FG");
    W(62, "Vertex Color:Green:Value")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_VERTEX_COLORS)
        .Edits("F");
    W(63, "Vertex Color:Blue:Style").Enum(1, {"Set", "Offset from parent"}).Edits("FG");
    W(64, "Vertex Color:Blue:Value")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_VERTEX_COLORS)
        .Edits("F");
    W(65, "Vertex Color:Mesh Asset:Contribution")
        .Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_LEAVES)
        .Edits("F");
    W(76, "Vertex Color:Mesh Asset:Style").Enum(0, {"Interpolate", "Add"}).Edits("FG");
}
