// The texture-coordinate, material, displacement, vertex-colour and lightmap records of the branch kind.
#include "model/node/PropertyRecordWriter.h"
#include "generators/branch/CBranchNode.h"

using namespace PropertyRecords;

void CBranchNode::BuildTexCoordPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(19, "UV Mapping:U:Absolute").IntCurve(1, 0, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FS");
    W(20, "UV Mapping:U:+ Relative").Curve(1.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FS");
    W(21, "UV Mapping:U:Offset").Curve(0.0f, 1.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FS");
    W(22, "UV Mapping:U:Twist:Amount").Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FS");
    W(23, "UV Mapping:U:Twist:Random flip").Bool(true).Edits("FS");
    W(24, "UV Mapping:V:Style").Enum(1, {"Absolute", "Relative (keep aspect ratio)", "Relative"}).Edits("FS");
    W(25, "UV Mapping:V:Anchor").Enum(0, {"Start", "End"}).Edits("FS");
    W(26, "UV Mapping:V:Scale").Curve(1.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FS");
    W(27, "UV Mapping:V:Offset").Curve(0.0f, 1.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FS");
    W(133, "UV Mapping:V:Override V coords for extensions", "UV Mapping:Extension style")
        .Enum(0, {"Automatic", "Manual (match)", "Manual (match u only)", "Manual (full control)"})
        .Edits("FSG");
    W(158, "UV Mapping:Style")
        .Enum(0, {"Unrestricted", "U locked [0, 1], V unrestricted", "U and V locked [0, 1]"})
        .Edits("FS");
    W(164, "UV Mapping:U:Fractional:Enable").Bool(false).Edits("FSPG");
    W(165, "UV Mapping:U:Fractional:Value")
        .Curve(1.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_BRANCH)
        .Edits("FS");
    W(177, "UV Mapping:Tiling:Style")
        .Enum(0, {"Tiling", "0-1 patches (choose one assigned material)", "0-1 patches (use all assigned materials)"})
        .Edits("FSG");
    W(178, "UV Mapping:Tiling:Seed")
        .IntCurve(15000, 15000, 0.0f, 30000.0f, "VA")
        .Parent(1)
        .Seed(SEED_BRANCH)
        .Edits("SR");
    W(185, "UV Mapping:V:Pinch").Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FS");
    W(187, "UV Mapping:U:Fractional:Auto").Bool(false).Edits("FSPG");
    W(220, "UV Mapping:Tiling:Optimize segments").Bool(true).Edits("FS");
    W(221, "UV Mapping:Tiling:V tolerance")
        .Curve(0.025f, 0.0f, 0.0f, 0.25f, "VA")
        .Parent(1)
        .Seed(SEED_BRANCH)
        .Edits("FS");
    W(224, "UV Mapping:V:Skew correction")
        .Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_BRANCH)
        .Edits("FS");
}

void CBranchNode::BuildRoughnessPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(28, "Displacement:Amount", "Displacement:Radial amount")
        .Curve(0.5f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_BRANCH)
        .Edits("S");
    W(29, "Displacement:Source").DisplacementSource().Edits("FS");
    W(30, "Displacement:Mapping").Enum(0, {"Use UVs", "Fit to geometry"}).Edits("S");
    W(31, "Displacement:U scale").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("S");
    W(32, "Displacement:V scale").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("S");
    W(33, "Displacement:Fine:Amount")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_BRANCH)
        .Edits("S");
    W(34, "Displacement:Fine:Scale").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("S");
    W(35, "Displacement:Seed").IntCurve(15000, 15000, 0.0f, 30000.0f, "VA").Parent(1).Seed(SEED_BRANCH).Edits("SR");
    W(36, "Displacement:Shape:Amount")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(5)
        .Seed(SEED_BRANCH)
        .Edits("S");
    W(37, "Displacement:Shape:Twist").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("S");
    W(38, "Displacement:Shape:Scale").Curve(2.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("S");
    W(39, "Displacement:Shape:Seed")
        .IntCurve(15000, 15000, 0.0f, 30000.0f, "VA")
        .Parent(1)
        .Seed(SEED_BRANCH)
        .Edits("SR");
    W(40, "Displacement:Flares:Noise scale")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_BRANCH)
        .Edits("S");
    W(41, "Displacement:Flares:Radius").Curve(0.5f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("S");
    W(42, "Displacement:Flares:Height")
        .Curve(0.25f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(7)
        .Seed(SEED_BRANCH)
        .Edits("S");
    W(43, "Displacement:Flares:Pinch")
        .Curve(0.5f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_BRANCH)
        .Edits("S");
    W(44, "Displacement:Flares:Angle")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_BRANCH)
        .Edits("S");
    W(45, "Displacement:Flares:Seed")
        .IntCurve(15000, 15000, 0.0f, 30000.0f, "VA")
        .Parent(1)
        .Seed(SEED_BRANCH)
        .Edits("SR");
    W(139, "Displacement:Sharpness").Curve(0.5f, 0.0f, 0.0f, 1.0f, "").Profile(4).Seed(SEED_BRANCH).Edits("S");
    W(140, "Displacement:Fine:Sharpness").Curve(0.5f, 0.0f, 0.0f, 1.0f, "").Profile(4).Seed(SEED_BRANCH).Edits("S");
    W(226, "Displacement:Length amount")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_BRANCH)
        .Edits("S");
}

void CBranchNode::BuildVertexColorPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(152, "Vertex Color:Red:Style").Enum(1, {"Set", "Offset from parent"}).Edits("FSG");
    W(153, "Vertex Color:Red:Value")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_VERTEX_COLORS)
        .Edits("FS");
    W(154, "Vertex Color:Green:Style").Enum(1, {"Set", "Offset from parent"}).Edits("FSG");
    W(155, "Vertex Color:Green:Value")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_VERTEX_COLORS)
        .Edits("FS");
    W(156, "Vertex Color:Blue:Style").Enum(1, {"Set", "Offset from parent"}).Edits("FSG");
    W(157, "Vertex Color:Blue:Value")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_VERTEX_COLORS)
        .Edits("FS");
    W(160, "Vertex Color:Hidden Green:Value")
        .Curve(0.5f, 0.5f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_VERTEX_COLORS)
        .Edits("FS");
}

void CBranchNode::BuildLightmapPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(91, "Lightmap:Weight")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(9, "D")
        .Seed(SEED_BRANCH)
        .Edits("FS");
}
