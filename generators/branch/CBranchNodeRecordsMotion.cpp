// The level-of-detail, wind, season, physics and growth records of the branch kind.
#include "model/node/PropertyRecordWriter.h"
#include "generators/branch/CBranchNode.h"

using namespace PropertyRecords;

void CBranchNode::BuildLodPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(53, "Dynamic LOD:Length segments").Curve(1.0f, 0.0f, 0.0f, 1.0f, "").Profile(1, "LF").Edits("FSL");
    W(54, "Dynamic LOD:Radial segments").Curve(1.0f, 0.0f, 0.0f, 1.0f, "").Profile(1, "LF").Edits("FSL");
    W(65, "Dynamic LOD:Optimization")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(4, "LF")
        .Seed(SEED_LOD)
        .Edits("FSL");
    W(150, "Dynamic LOD:Weight").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_LOD).Edits("F");
    W(245, "Dynamic LOD:Features").Curve(1.0f, 0.0f, 0.0f, 1.0f, "").Profile(1, "LF").Edits("FSL");
}

void CBranchNode::BuildWindPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(55, "Wind:Apply").Bool(false).Edits("FS");
    W(56, "Wind:Weight", "Wind:Weight:Value")
        .Curve(1.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(6)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(57, "Wind:Offset").Curve(0.0f, 1.0f, -1.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(58, "Wind:Rotation").Curve(0.0f, 1.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(70, "Wind:Edit global wind").Bool(false).Edits("FSB");
    W(138, "Wind:Level offset").Int(0, 0.0f, 4.0f).Edits("FS");
    W(162, "Wind:Inherited weight scale").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(214, "Wind:Weight:Amount")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(4)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(215, "Wind:Weight:Style").Enum(0, {"Absolute", "Anatomical"}).Edits("FSPG");
    W(229, "Wind:VFX:Apply").Bool(false).Edits("FS");
    W(230, "Wind:VFX:Weight")
        .Curve(1.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(6)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(231, "Wind:VFX:Inherited weight scale")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(232, "Wind:VFX:Level offset").Int(0, 0.0f, 4.0f).Edits("FS");
    W(233, "Wind:Games:Apply").Bool(false).Edits("FS");
    W(234, "Wind:Games:Weight:Style").Enum(0, {"Absolute", "Anatomical"}).Edits("FSPG");
    W(235, "Wind:Games:Weight:Value")
        .Curve(1.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(6)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(236, "Wind:Games:Weight:Amount")
        .Curve(1.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(6)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(237, "Wind:Games:Level offset").Int(0, 0.0f, 4.0f).Edits("FS");
    W(238, "Wind:Legacy UE4/Ormel:Apply").Bool(false).Edits("FS");
    W(239, "Wind:Legacy UE4/Ormel:Weight")
        .Curve(1.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(6)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(240, "Wind:Legacy UE4/Ormel:Rotation")
        .Curve(0.0f, 1.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(241, "Wind:Lumberyard:Apply").Bool(false).Edits("FS");
    W(242, "Wind:Lumberyard:Weight")
        .Curve(1.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(6)
        .Seed(SEED_SPINE)
        .Edits("FS");
}

void CBranchNode::BuildSeasonPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(105, "Season:Start offset").Curve(0.0f, 0.05f, -0.25f, 0.25f, "VA").Parent(1).Seed(SEED_BRANCH).Edits("S");
    W(106, "Season:Time scale").Curve(1.0f, 0.05f, 0.0f, 1.0f, "VA").Parent(1).Profile(4).Seed(SEED_BRANCH).Edits("S");
    W(107, "Season:Descendant offset").Curve(0.0f, 0.0f, 0.0f, 2.0f, "VA").Parent(1).Seed(SEED_BRANCH).Edits("S");
    W(279, "Season:Gravity").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Profile(4).Seed(SEED_BRANCH).Edits("FS");
}

void CBranchNode::BuildPhysicsPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(52, "Physics:Bones").IntCurve(1, 0, 0.0f, 100000.0f, "VA").Parent(1).Profile(1, "D").Edits("FS");
    W(59, "Physics:Bone style").Enum(0, {"Absolute", "Relative"}).Edits("FSPG");
    W(60, "Physics:Breakable chance").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Profile(2).Edits("S");
    W(61, "Physics:Density").Curve(1.0f, 0.1f, 0.0f, c_fAny, "VA").Parent(1).Profile(1).Seed(SEED_SPINE).Edits("S");
    W(62, "Physics:Radius scalar").Curve(1.0f, 0.0f, 0.001f, c_fAny, "V").Parent(1).Profile(1).Edits("S");
    W(63, "Physics:Length scalar").Curve(1.0f, 0.0f, 0.0f, 1.0f, "V").Parent(1).Edits("S");
}

void CBranchNode::BuildGrowthPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(75, "Growth:Speed scale")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(4, "C")
        .Seed(SEED_BRANCH)
        .Edits("FSM");
    W(76, "Growth:Radius").Curve(0.0f, 0.0f, 0.0f, c_fAny, "").Profile(4, "C").Seed(SEED_BRANCH).Edits("FSM");
    W(77, "Growth:Noise:Wobble:Amount")
        .Curve(0.1f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(7, "C")
        .Seed(SEED_BRANCH)
        .Edits("FSM");
    W(78, "Growth:Smoothing").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FSM");
    W(85, "Growth:Timing:Start %").Curve(1.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FSM");
    W(86, "Growth:Timing:Style").Enum(0, {"In place", "Parent", "Parent's start and end"}).Edits("FSPM");
    W(87, "Growth:Timing:Offset").IntCurve(0, 0, 0.0f, 100000.0f, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FSM");
    W(88, "Growth:Noise:Wobble:Frequency")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FSM");
    W(89, "Growth:Mapping:Animate displacement").Bool(false).Edits("FSPM");
    W(90, "Growth:Mapping:Animate texture").Bool(true).Edits("FSPM");
    W(147, "Growth:Noise:Seed").IntCurve(15000, 15000, 0.0f, 30000.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FSMR");
    W(148, "Growth:Noise:Speed:Amount")
        .Curve(0.5f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(7, "C")
        .Seed(SEED_BRANCH)
        .Edits("FSM");
    W(149, "Growth:Noise:Speed:Frequency")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FSM");
    W(174, "Growth:Allow extension control").Bool(false).Edits("FS");
    W(175, "Growth:Unfurl").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Profile(7).Seed(SEED_BRANCH).Edits("FSM");
    W(227, "Growth:Radius style").Enum(0, {"Reveal profile", "Stretch profile"}).Edits("FSPM");
}
